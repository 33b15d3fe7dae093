#pragma once

#include "engine/physics/Collider.h"

namespace gw {

// Scaled by the largest axis of the object's scale.
class SphereCollider : public Collider {
    GW_COMPONENT(SphereCollider, Collider)
public:
    float radius = 0.5f;

    std::unique_ptr<btCollisionShape> createShape(const glm::vec3& scale) const override;
    glm::vec4 shapeKey() const override { return {radius, 0, 0, 0}; }
};

}  // namespace gw
