#pragma once

#include "engine/core/Core.h"
#include "engine/physics/Physics.h"

// An enemy projectile: flies straight on physics steps and hurts the player
// it meets; anything else gets an impact mark. Either way it is spent.
class Bulletscript : public gw::Behaviour {
    GW_COMPONENT(Bulletscript, gw::Behaviour)
public:
    gw::RaycastHit hit;
    void FixedUpdate() override;
};
