#pragma once

#include "engine/graphics/Texture.h"

namespace gw::content {

// Greyscale detail textures that multiply the vertex colours, so merged
// props and floors pick up wear without any image files. They tile.
class SurfaceTextures {
public:
    // Blotchy dirt, between 72 % and 100 % brightness.
    static TexturePtr grime();
    // One floor tile per repeat: worn face, darker grout at the edges.
    static TexturePtr floorTile();
};

}  // namespace gw::content
