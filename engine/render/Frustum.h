#pragma once

#include <array>

#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Ray.h"

namespace gw {

// The six planes of a view-projection (OpenGL clip space, -w..w on every
// axis), pointing inwards, for rejecting boxes that cannot be seen.
class Frustum {
public:
    explicit Frustum(const glm::mat4& viewProjection);

    // False only when the box lies wholly outside one plane; a box that merely
    // straddles a corner is kept, which costs a draw but never a hole.
    bool intersects(const Bounds& worldBox) const;

    // The world-space box around `local` carried through `model`.
    static Bounds transformBounds(const Bounds& local, const glm::mat4& model);

private:
    std::array<glm::vec4, 6> planes_;
};

}  // namespace gw
