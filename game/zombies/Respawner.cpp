/*
 * Finds the "Respawn" object once at the start; without it the trigger does nothing, and the
 * player's rotation is left alone.
 */
#include "game/zombies/Respawner.h"

#include "engine/physics/Collider.h"

void Respawner::Start() { location = gw::GameObject::Find("Respawn"); }

void Respawner::OnTriggerEnter(gw::Collider& other) {
    gw::GameObject* point = location.get();
    if (!point || !other.CompareTag("Player")) return;
    other.transform().position(point->transform().position());
}
