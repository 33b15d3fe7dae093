#pragma once

#include "engine/graphics/Mesh.h"
#include "engine/physics/Collider.h"

namespace gw {

// A static triangle mesh; one-sided for rays (back faces are not hit).
// Meant for level geometry: Bullet does not collide two meshes, so a mesh
// on a dynamic body only meets convex shapes.
class MeshCollider : public Collider {
    GW_COMPONENT(MeshCollider, Collider)
public:
    MeshPtr sharedMesh;

    std::unique_ptr<btCollisionShape> createShape(const glm::vec3& scale) const override;
    glm::vec4 shapeKey() const override;
    void appendTriangles(std::vector<glm::vec3>& out) const override;
};

}  // namespace gw
