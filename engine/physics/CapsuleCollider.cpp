/*
 * Builds Bullet capsules from an end-to-end height, for this collider and for other callers of
 * makeCapsule.
 */
#include "engine/physics/CapsuleCollider.h"

#include <algorithm>

#include <btBulletCollisionCommon.h>

namespace gw {

std::unique_ptr<btCollisionShape> CapsuleCollider::makeCapsule(float radius, float height, int axis) {
    radius = std::max(radius, 1e-3f);
    // Bullet wants only the straight part: height 2 with radius 0.5 leaves 1, and height 0.5
    // leaves 0, a sphere.
    const float cylinder = std::max(height - 2 * radius, 0.f);
    switch (axis) {
    case 0: return std::make_unique<btCapsuleShapeX>(radius, cylinder);
    case 2: return std::make_unique<btCapsuleShapeZ>(radius, cylinder);
    default: return std::make_unique<btCapsuleShape>(radius, cylinder);
    }
}

std::unique_ptr<btCollisionShape> CapsuleCollider::createShape(const glm::vec3& scale) const {
    const int axis = std::clamp(direction, 0, 2);
    const glm::vec3 s = glm::abs(scale);
    const float along = s[axis];
    // The radius follows the larger of the two scales across the axis, since a capsule stays
    // round.
    const float across = axis == 0 ? std::max(s.y, s.z) : axis == 1 ? std::max(s.x, s.z) : std::max(s.x, s.y);
    return makeCapsule(radius * across, height * along, axis);
}

}  // namespace gw
