#include "engine/render/Frustum.h"

#include <cmath>

namespace gw {

Frustum::Frustum(const glm::mat4& m) {
    // Rows of the matrix combine into the clip planes (Gribb and Hartmann).
    const glm::vec4 r0{m[0][0], m[1][0], m[2][0], m[3][0]};
    const glm::vec4 r1{m[0][1], m[1][1], m[2][1], m[3][1]};
    const glm::vec4 r2{m[0][2], m[1][2], m[2][2], m[3][2]};
    const glm::vec4 r3{m[0][3], m[1][3], m[2][3], m[3][3]};
    planes_ = {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
    for (auto& p : planes_) {
        const float len = std::sqrt(p.x * p.x + p.y * p.y + p.z * p.z);
        if (len > 0) p /= len;
    }
}

bool Frustum::intersects(const Bounds& b) const {
    for (const auto& p : planes_) {
        // The corner furthest along the plane normal decides.
        const glm::vec3 far{p.x >= 0 ? b.max.x : b.min.x, p.y >= 0 ? b.max.y : b.min.y, p.z >= 0 ? b.max.z : b.min.z};
        if (p.x * far.x + p.y * far.y + p.z * far.z + p.w < 0) return false;
    }
    return true;
}

Bounds Frustum::transformBounds(const Bounds& local, const glm::mat4& model) {
    // Centre and half-extents through the absolute matrix: exact for the box
    // of a rotated box, and cheaper than eight corners.
    const glm::vec3 c = glm::vec3(model * glm::vec4(local.center(), 1));
    const glm::vec3 e = local.size() * 0.5f;
    glm::vec3 r{0};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) r[i] += std::fabs(model[j][i]) * e[j];
    return {c - r, c + r};
}

}  // namespace gw
