#include "game/zombies/Grenade.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "game/zombies/Blast.h"

void Grenade::OnEnable() { countdown = delay; }

void Grenade::Update() {
    countdown -= gw::Time::deltaTime();
    if (countdown <= 0 && !hasExploded) {
        Explode();
        hasExploded = true;
    }
}

void Grenade::Explode() {
    // The blast effect comes from the weapon's effect pool; without one the
    // grenade still pushes and hurts.
    const glm::vec3 at = transform().position();
    for (gw::Collider* c : gw::Physics::OverlapSphere(at, radius))
        if (gw::Rigidbody* body = c->attachedRigidbody()) body->AddExplosionForce(force, at, radius);
    Blast::HurtZombies(at, radius);
    gameObject()->SetActive(false);
    if (auto* body = GetComponent<gw::Rigidbody>()) {
        body->velocity(glm::vec3(0));
        body->angularVelocity(glm::vec3(0));
    }
}
