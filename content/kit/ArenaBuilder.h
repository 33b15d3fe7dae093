#pragma once

#include <cstdint>
#include <string>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "content/kit/Palette.h"
#include "engine/graphics/Mesh.h"

namespace gw {
class GameObject;
}

namespace gw::content {

// What a kit's small playable area should hold.
struct ArenaLayout {
    glm::vec2 size{24, 24};  // floor extents along X and Z, centred on the parent
    float wallHeight = 3.2f;
    int props = 12;          // movable props scattered about
    int lamps = 4;
    uint32_t seed = 1;       // placement only; the game's random stream is left alone
    bool moonlight = true;   // one cold directional light
    bool fog = true;         // sets the scene's fog and ambient from the palette
    bool cutaway = false;    // leaves out the wall on the -Z side, to look in from there
};

// The pieces every environment kit shares: floor, tagged walls and props,
// lamps with their lights, moonlight and fog.
class ArenaBuilder {
public:
    static GameObject* root(GameObject& parent, const std::string& name);
    // The arena description with nonsense (tiny or negative sizes and counts) logged and
    // clamped to something that still builds a walkable area.
    static ArenaLayout validated(const ArenaLayout& layout);
    // Tiles in two tones, merged into one "Floor" mesh.
    static GameObject* floor(GameObject& parent, const glm::vec2& size, float tile, const Color& a, const Color& b);
    // A static, tagged "Wall" object; `mesh` is centred on its footprint at
    // ground level.
    static GameObject* wall(GameObject& parent, const std::string& name, const MeshPtr& mesh, const glm::vec3& position,
                            float yawDegrees = 0);
    // A movable prop tagged "Obstacle".
    static GameObject* prop(GameObject& parent, const std::string& name, const MeshPtr& mesh, const glm::vec3& position,
                            float yawDegrees = 0);
    // A lamp: the fixture mesh, a glowing "Bulb" at `bulb` (local) carrying a
    // point light, warm in the palette's lamp colour or cold.
    static GameObject* lamp(GameObject& parent, const std::string& name, const MeshPtr& fixture, const glm::vec3& position,
                            const glm::vec3& bulb, const Palette& palette, bool cold = false);
    static GameObject* moonlight(GameObject& parent, const Palette& palette);
    static void applyFog(const Palette& palette);
    // "PlayerStart" (facing +Z) and "Respawn" at the same clear spot.
    static void playerStart(GameObject& arena, const glm::vec3& position);
    // Lays the common parts an arena asks for: floor tiles, moonlight and fog.
    static void basics(GameObject& arena, const ArenaLayout& layout, const Palette& palette, float tile);

    // Marks the renderers under `root` that never move as static, so the
    // renderer merges them by material and cell of space. An object carrying
    // anything but meshes, colliders and lights (a door, a fan, a barrel, a
    // flickering bulb) may move or change, and it and its children stay as they are.
    static void markStatic(GameObject& root);

    // A deterministic scatter for prop placement.
    struct Scatter {
        uint32_t state;
        explicit Scatter(uint32_t seed) : state(seed * 2654435761u + 1013904223u) {}
        float next();                       // 0..1
        float range(float lo, float hi) { return lo + (hi - lo) * next(); }
    };
};

}  // namespace gw::content
