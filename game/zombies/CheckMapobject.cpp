/*
 * Start finds the player and detaches the icon; LateUpdate then places the icon from the two
 * positions each frame, doing nothing while either object is gone.
 */
#include "game/zombies/CheckMapobject.h"

#include <glm/geometric.hpp>

#include "game/player/Playercontrol.h"

namespace {
constexpr float kMarkerRadius = 10.f;
}

void CheckMapobject::Start() {
    gw::GameObject* icon = Iconobj.get();
    if (icon) icon->transform().position(transform().position());
    if (Playercontrol* player = Playercontrol::Obj.get()) {
        _playerref = player;
        Playerobj = player->gameObject();
    }
    // Detached, the marker moves in world space and outlives its object.
    if (icon) icon->transform().SetParent(nullptr, true);
}

void CheckMapobject::LateUpdate() {
    gw::GameObject* icon = Iconobj.get();
    gw::GameObject* player = Playerobj.get();
    if (!icon || !player) return;
    const glm::vec3 here = transform().position();
    currentpos = {here.x, 0, here.z};
    const glm::vec3 target = player->transform().position();
    playerpos = target - currentpos;
    // Squared lengths save a root, and the near branch keeps a zero vector away from normalize.
    // With the player at the origin and the object at (30, 0, 40), playerpos is (-30, 0, -40),
    // newpos becomes (-6, 0, -8) and the icon lands at (6, 0, 8).
    newpos = glm::dot(playerpos, playerpos) <= kMarkerRadius * kMarkerRadius ? playerpos
                                                                              : glm::normalize(playerpos) * kMarkerRadius;
    icon->transform().position(target - newpos);
}
