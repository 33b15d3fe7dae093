/*
 * Update burns the fuse down and calls Explode at zero. Explode places a pooled effect, pushes the
 * bodies around, hurts zombies through Blast and then hides the grenade instead of destroying it.
 */
#include "game/zombies/Grenade.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "game/weapons/Poolmanager.h"
#include "game/zombies/Blast.h"

namespace {
constexpr int kBlastKind = 15;
}

void Grenade::OnEnable() { countdown = delay; }

void Grenade::Update() {
    countdown -= gw::Time::deltaTime();
    if (countdown <= 0 && !hasExploded) {
        Explode();
        hasExploded = true;
    }
}

void Grenade::Explode() {
    // The blast effect comes from the effect pool; without one the grenade
    // still pushes and hurts.
    const glm::vec3 at = transform().position();
    if (Poolmanager* pool = Poolmanager::Obj.get())
        if (gw::GameObject* blast = pool->GetPoolobject(kBlastKind)) {
            blast->transform().position(at);
            Expolsionobj = blast;
        }
    // The sweep goes by collider, so a body with two colliders in the sphere is pushed twice.
    for (gw::Collider* c : gw::Physics::OverlapSphere(at, radius))
        if (gw::Rigidbody* body = c->attachedRigidbody()) body->AddExplosionForce(force, at, radius);
    Blast::HurtZombies(at, radius);
    gameObject()->SetActive(false);
    if (auto* body = GetComponent<gw::Rigidbody>()) {
        // The hidden object keeps its body, which would otherwise hold on to the speed of the
        // throw and of the blast.
        body->velocity(glm::vec3(0));
        body->angularVelocity(glm::vec3(0));
    }
}
