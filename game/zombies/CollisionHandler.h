#pragma once

#include "engine/core/Core.h"

// On the player: props tagged "Obstacle" that the character walks into get a
// body of their own and a shove along the player's heading.
class CollisionHandler : public gw::Behaviour {
    GW_COMPONENT(CollisionHandler, gw::Behaviour)
public:
    void OnControllerColliderHit(const gw::ControllerColliderHit& hit) override;

    // The rule the player and the zombies share: a prop tagged "Obstacle"
    // gets a body of mass 30 if it has none and an impulse along `direction`.
    static void PushObstacle(gw::GameObject* other, const glm::vec3& direction);
};
