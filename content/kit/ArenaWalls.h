#pragma once

#include <functional>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Color.h"
#include "engine/graphics/Mesh.h"

namespace gw {
class GameObject;
}

namespace gw::content {

// Wall meshes shared by the kits and the ring of walls around an arena. Wall
// meshes run along X, 0.2 m thick, standing on y = 0, centred on their footprint.
class ArenaWalls {
public:
    // Two tones split at `dado` height, with a skirting board and a rail.
    static MeshPtr panelled(float length, float height, const Color& upper, const Color& lower, float dado);
    // Solid below `sill` and above `top`, windows with glowing panes between.
    static MeshPtr windowed(float length, float height, const Color& wall, const Color& frame, float sill, float top,
                            const glm::vec4& pane);

    // Segments of at most 4 m on all four sides of a `size` floor, each a
    // "Wall"; `make(length, windowed)` gives the mesh (windows on the -X side).
    // A cutaway leaves the -Z side open.
    using SegmentMaker = std::function<MeshPtr(float length, bool windowed)>;
    static void perimeter(GameObject& parent, const glm::vec2& size, const SegmentMaker& make, bool cutaway = false);
};

}  // namespace gw::content
