/*
 * Moves the object forward on each physics step, then casts a ray ahead. A hit either calls the
 * player's `Checkhealth` or places a pooled mark, and then switches the object off.
 */
#include "game/weapons/Bulletscript.h"

#include "game/player/Playercontrol.h"
#include "game/weapons/Poolmanager.h"

namespace {
constexpr float kStep = 2.f;
// Longer than `kStep`, so successive rays overlap: from 0, the first covers 2 to 7 and the next 4
// to 9.
constexpr float kReach = 5.f;
constexpr int kImpactKind = 1;
}  // namespace

void Bulletscript::FixedUpdate() {
    gw::Transform& t = transform();
    t.position(t.position() + kStep * t.forward());
    if (!gw::Physics::Raycast(t.position(), t.forward(), hit, kReach, gw::Physics::DefaultRaycastLayers)) return;
    if (hit.tag != "Player") {
        if (Poolmanager* pool = Poolmanager::Obj.get())
            if (gw::GameObject* mark = pool->GetPoolobject(kImpactKind)) {
                mark->transform().position(hit.point);
                mark->transform().rotation(glm::quatLookAtLH(glm::normalize(hit.normal), glm::vec3(0, 1, 0)));
            }
    } else if (Playercontrol* player = Playercontrol::Obj.get()) {
        player->Checkhealth(1);
    }
    gameObject()->SetActive(false);
}
