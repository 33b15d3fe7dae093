/*
 * Call_Explosion does the whole blast in one call: it hurts the zombies, spawns the effect, throws
 * the barrel and times its removal. The extra push waits in push_ until FixedUpdate applies it.
 */
#include "game/zombies/BarrelManager.h"

#include "engine/input/Input.h"
#include "engine/physics/Rigidbody.h"
#include "game/zombies/Blast.h"

void BarrelManager::Update() {
    if (gw::Input::GetDevKeyDown(gw::KeyCode::T)) Call_Explosion();
}

void BarrelManager::Call_Explosion() {
    gameObject()->tag = "Untagged";
    const glm::vec3 at = transform().position();
    Blast::HurtZombies(at, BarrelExp_Radius);
    if (gw::GameObject* fx = BarrelExpParticle.Instantiate(at)) gw::Object::Destroy(fx, 5.f);
    if (auto* body = GetComponent<gw::Rigidbody>()) {
        // A kinematic body ignores forces, so this must come before the explosion force and the
        // later push.
        body->isKinematic = false;
        body->AddExplosionForce(BarrelExp_Effect, at, BarrelExp_Radius, BarrelExp_Lift);
        const float back = float(gw::Random::Range(500, 1000));
        const float up = float(gw::Random::Range(500, 1000));
        push_ = {0, up, -back};
        pushing_ = true;
    }
    Invoke("RemoveNow", 1.5f);
}

void BarrelManager::FixedUpdate() {
    if (!pushing_) return;
    // Cleared first, so the force acts for a single physics step.
    pushing_ = false;
    if (auto* body = GetComponent<gw::Rigidbody>()) body->AddForce(push_, gw::ForceMode::Force);
}

void BarrelManager::RemoveNow() { gw::Object::Destroy(gameObject()); }
