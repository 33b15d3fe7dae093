#include "engine/render/LightSelector.h"

#include <algorithm>

#include <glm/common.hpp>
#include <glm/geometric.hpp>

namespace gw {

float LightSelector::falloff(float distance, float range) {
    if (range <= 0) return 0;
    // The same curve as the shader: smooth to zero at the range, no hard rim.
    const float t = glm::clamp(1.f - (distance * distance) / (range * range), 0.f, 1.f);
    return t * t;
}

std::vector<int> LightSelector::pick(const std::vector<PointLightData>& lights, const Bounds& box, int maxCount) {
    struct Scored {
        float score;
        int index;
    };
    std::vector<Scored> reach;
    for (int i = 0; i < int(lights.size()); ++i) {
        const PointLightData& l = lights[size_t(i)];
        // Distance to the nearest point of the box: a light inside a large
        // floor lights it even when far from its centre.
        const glm::vec3 nearest = glm::clamp(l.position, box.min, box.max);
        const float f = falloff(glm::distance(nearest, l.position), l.range);
        const float brightness = std::max({l.color.r, l.color.g, l.color.b});
        if (f <= 0 || brightness <= 0) continue;
        reach.push_back({f * brightness, i});
    }
    std::stable_sort(reach.begin(), reach.end(), [](const Scored& a, const Scored& b) { return a.score > b.score; });
    std::vector<int> out;
    for (size_t i = 0; i < reach.size() && int(i) < maxCount; ++i) out.push_back(reach[i].index);
    return out;
}

}  // namespace gw
