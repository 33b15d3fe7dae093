/*
 * Plain geometry values: a ray, whose constructor needs a nonzero direction to normalise, and a
 * box grown point by point.
 */
#pragma once

#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

namespace gw {

struct Ray {
    glm::vec3 origin{0};
    glm::vec3 direction{0, 0, 1};  // unit length

    Ray() = default;
    Ray(const glm::vec3& o, const glm::vec3& d) : origin(o), direction(glm::normalize(d)) {}
    glm::vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

// Axis-aligned box, for culling and mesh extents.
struct Bounds {
    // A default box is the point at the origin, so encapsulating (2, 3, 4) yields min (0, 0, 0)
    // and max (2, 3, 4).
    glm::vec3 min{0};
    glm::vec3 max{0};

    glm::vec3 center() const { return (min + max) * 0.5f; }
    glm::vec3 size() const { return max - min; }
    void encapsulate(const glm::vec3& p) {
        min = glm::min(min, p);
        max = glm::max(max, p);
    }
};

}  // namespace gw
