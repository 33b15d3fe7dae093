#pragma once

namespace gw {

// Ways of drawing the same picture, each cheaper on a software rasteriser;
// all on in the game. The benchmarks turn them off to show what each saves.
struct RenderOptions {
    // Static renderers merged per material and cell of space (see StaticBatcher).
    bool mergeStatic = true;
    // Meshes cut finer than kVertexLitEdge are lit per vertex, not per pixel.
    bool vertexLighting = true;
    // The sky drawn after the opaque geometry, only where none is in front of it.
    bool skyLast = true;
    // On a software rasteriser, the opaque draws handed over in parts, so its
    // threads draw the first while the rest are still being sent. (A tiling
    // GPU would pay for each part; it never gets them.)
    bool flushInParts = true;
    // Per pixel too, one program takes every count of lights (a loop bounded
    // by a uniform) instead of one program per count: fewer programs to build
    // and hold, and only large triangles are lit per pixel now.
    bool countedLightLoops = true;

    static constexpr float kVertexLitEdge = 2.5f;  // metres
    static constexpr int kDrawsPerPart = 30;

    // The renderer as it drew before any of the above.
    static RenderOptions none() {
        return {.mergeStatic = false, .vertexLighting = false, .skyLast = false, .flushInParts = false, .countedLightLoops = false};
    }
};

}  // namespace gw
