#pragma once

#include "engine/physics/Collider.h"

namespace gw {

// `height` is end to end, caps included; `direction` 0, 1, 2 is the X, Y or Z axis.
class CapsuleCollider : public Collider {
    GW_COMPONENT(CapsuleCollider, Collider)
public:
    float radius = 0.5f;
    float height = 2.f;
    int direction = 1;

    std::unique_ptr<btCollisionShape> createShape(const glm::vec3& scale) const override;
    glm::vec4 shapeKey() const override { return {radius, height, float(direction), 0}; }

    // A capsule along `axis` with the caps included in `height`; shared with the controller.
    static std::unique_ptr<btCollisionShape> makeCapsule(float radius, float height, int axis);
};

}  // namespace gw
