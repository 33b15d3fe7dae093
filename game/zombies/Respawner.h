#pragma once

#include "engine/core/Core.h"

// A trigger that puts the player back at the scene's "Respawn" point.
class Respawner : public gw::Behaviour {
    GW_COMPONENT(Respawner, gw::Behaviour)
public:
    gw::Ref<gw::GameObject> location;

    void Start() override;
    void OnTriggerEnter(gw::Collider& other) override;
};
