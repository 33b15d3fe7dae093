/*
 * Turns the box's size and centre into a Bullet shape for collision and into world-space triangles
 * for navigation baking.
 */
#include "engine/physics/BoxCollider.h"

#include <btBulletCollisionCommon.h>

#include "engine/core/Transform.h"
#include "engine/physics/BulletMath.h"

namespace gw {

std::unique_ptr<btCollisionShape> BoxCollider::createShape(const glm::vec3& scale) const {
    // Bullet takes half extents: size 2 at scale -3 gives 3, and a flat side is raised to 0.001.
    const glm::vec3 half = glm::max(glm::abs(size * scale) * 0.5f, glm::vec3(1e-3f));
    return std::make_unique<btBoxShape>(toBt(half));
}

void BoxCollider::appendTriangles(std::vector<glm::vec3>& out) const {
    const Transform& t = transform();
    glm::vec3 corners[8];
    for (int i = 0; i < 8; ++i) corners[i] = t.TransformPoint(center + kBoxCorners[i] * size * 0.5f);
    appendBox(corners, out);
}

}  // namespace gw
