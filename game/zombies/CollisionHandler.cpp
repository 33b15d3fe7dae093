/*
 * Turns a controller hit into a push through PushObstacle, which zombies call as well for their
 * own collisions.
 */
#include "game/zombies/CollisionHandler.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace {
constexpr float kObstacleMass = 30.f;
}

void CollisionHandler::OnControllerColliderHit(const gw::ControllerColliderHit& hit) {
    PushObstacle(hit.gameObject, transform().forward());
}

void CollisionHandler::PushObstacle(gw::GameObject* other, const glm::vec3& direction) {
    if (!other || other->tag.find("Obstacle") == std::string::npos) return;
    gw::Rigidbody* body = other->GetComponent<gw::Rigidbody>();
    if (!body) {
        body = other->AddComponent<gw::Rigidbody>();
        // Set only on a body made here; a prop that came with one keeps its own mass. A unit
        // heading then adds 1/30 m/s per call.
        body->mass = kObstacleMass;
    }
    body->AddForce(direction, gw::ForceMode::Impulse);
}
