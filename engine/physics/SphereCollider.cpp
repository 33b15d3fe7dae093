/*
 * Builds a Bullet sphere from the radius and the largest absolute scale axis, never below 0.001.
 */
#include "engine/physics/SphereCollider.h"

#include <btBulletCollisionCommon.h>

namespace gw {

std::unique_ptr<btCollisionShape> SphereCollider::createShape(const glm::vec3& scale) const {
    const glm::vec3 s = glm::abs(scale);
    // Radius 0.5 with scale (1, -3, 2) gives 1.5.
    return std::make_unique<btSphereShape>(std::max(radius * std::max({s.x, s.y, s.z}), 1e-3f));
}

}  // namespace gw
