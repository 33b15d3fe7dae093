#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Ray.h"

namespace gw {

// A point light as the shaders see it: world position, colour times
// intensity, and the range at which it fades to nothing.
struct PointLightData {
    glm::vec3 position{0};
    glm::vec3 color{1};
    float range = 10;
};

// Picks the point lights that light an object most, for shaders that take a
// fixed number per draw.
class LightSelector {
public:
    static constexpr int kMaxPointLights = 8;

    // Indices into `lights` of at most kMaxPointLights lights that reach the
    // box, the strongest at the box first. Ties keep the scene order, so a
    // still scene never flickers between equal lights.
    static std::vector<int> pick(const std::vector<PointLightData>& lights, const Bounds& box,
                                 int maxCount = kMaxPointLights);

    // How much light reaches a point `distance` away: 1 at the light, 0 at its range.
    static float falloff(float distance, float range);
};

}  // namespace gw
