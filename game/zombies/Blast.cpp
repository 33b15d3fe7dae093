/*
 * Finds zombies by collider tag and sends the damage up to the controller above; shot 0 keeps a
 * blast out of the head-shot branch.
 */
#include "game/zombies/Blast.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "game/zombies/ZombieController.h"

void Blast::HurtZombies(const glm::vec3& centre, float radius) {
    for (gw::Collider* c : gw::Physics::OverlapSphere(centre, radius))
        if (c->gameObject()->tag.find("Body") != std::string::npos)
            if (auto* z = c->GetComponentInParent<ZombieController>()) z->ApplyDamege(100, 0);
}
