/*
 * Goes off in two steps: Explosion_Call makes the mine jump and schedules ExlosionActivate, which
 * does the damage. Both are started by name through Invoke, so the names in Operations must match
 * the strings used here. A blast that reaches another mine calls that mine's Explosion_Call, and
 * so the chain runs on.
 */
#include "game/zombies/LandMineManager.h"

#include <glm/geometric.hpp>

#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "game/zombies/ZombieController.h"

void LandMineManager::Awake() { myScript = this; }

void LandMineManager::Update() {
    if (gw::Input::GetDevKeyDown(gw::KeyCode::L)) {
        kick(10);
        // The developer key gives a stronger jump first; the blast follows after 1 + 0.5 = 1.5 s.
        Invoke("Explosion_Call", 1.f);
    }
}

void LandMineManager::OnCollisionEnter(const gw::Collision& collision) {
    if (collision.gameObject && collision.gameObject->tag == "Player") Explosion_Call();
}

void LandMineManager::kick(float amount) {
    if (auto* body = GetComponent<gw::Rigidbody>()) {
        body->AddForce({0, amount, 0}, gw::ForceMode::Impulse);
        body->AddTorque(glm::vec3(1, 0, 0) * amount, gw::ForceMode::Impulse);
    }
}

void LandMineManager::Explosion_Call() {
    kick(5);
    Invoke("ExlosionActivate", 0.5f);
}

void LandMineManager::ExlosionActivate() {
    // The tag changes before the sweep, so this object no longer matches "LandMine_Exp" below and
    // does not set itself off again.
    gameObject()->tag = "None";
    const glm::vec3 at = transform().position();
    for (gw::Collider* c : gw::Physics::OverlapSphere(at, LandMineExp_Radius)) {
        gw::GameObject* other = c->gameObject();
        if (gw::Rigidbody* body = c->attachedRigidbody()) {
            body->AddExplosionForce(LandMineExp_Effect, at, LandMineExp_Radius, LandMineExp_Lift);
            gw::Object::Destroy(gameObject());
        }
        if (other->tag == "Player") {
            DistanceFromPlayer = glm::distance(at, other->transform().position());
            gw::Log::info("Player Got Effect");
        }
        if (other->tag.find("Body") != std::string::npos)
            if (auto* z = c->GetComponentInParent<ZombieController>()) z->ApplyDamege(100, 0);
        // A neighbour starts its own half-second delay here. In a row where each mine reaches only
        // the next, the third blows 1 s after the first.
        if (other->tag.find("LandMine_Exp") != std::string::npos)
            if (auto* mine = other->GetComponentInParent<LandMineManager>()) mine->Explosion_Call();
    }
    if (gw::GameObject* fx = LandMineExpParticle.Instantiate(at)) gw::Object::Destroy(fx, 5.f);
}
