#pragma once

#include <glm/vec2.hpp>

#include "engine/physics/Collider.h"

namespace gw {

struct CollisionFlags {
    enum : uint32_t { None = 0, Sides = 1, Above = 2, Below = 4 };
};

// A capsule moved only by Move: it slides along walls, climbs steps up to
// `stepOffset`, stands on slopes up to `slopeLimit` degrees and keeps
// `skinWidth` from what it touches. It blocks rigid bodies but is not pushed
// by them. Disabled, it neither moves nor blocks.
//
//   auto flags = controller->Move(direction * speed * Time::deltaTime());
//   if (controller->isGrounded) ...
class CharacterController : public Collider {
    GW_COMPONENT(CharacterController, Collider)
public:
    float radius = 0.5f;
    float height = 2.f;
    float stepOffset = 0.3f;
    float slopeLimit = 45.f;
    float skinWidth = 0.08f;
    float minMoveDistance = 0.001f;

    bool isGrounded = false;
    uint32_t collisionFlags = CollisionFlags::None;

    CharacterController() { center = {0, 1, 0}; }

    // Moves by `motion` (world units), returns where it touched.
    uint32_t Move(const glm::vec3& motion);
    // Actual motion of the last Move divided by the frame time.
    glm::vec3 velocity() const { return velocity_; }

    // The capsule others meet is skinWidth larger than the one that moves,
    // so bodies resting against the controller touch it.
    std::unique_ptr<btCollisionShape> createShape(const glm::vec3& scale) const override;
    glm::vec4 shapeKey() const override { return {radius, height, skinWidth, 0}; }
    CharacterController* asController() override { return this; }

private:
    struct Touch {
        Collider* collider;
        glm::vec3 point, normal;
    };
    struct Pass;
    glm::vec3 velocity_{0};
    std::unique_ptr<btCollisionShape> sweepShape_;
    glm::vec2 sweepShapeSize_{0};
};

}  // namespace gw
