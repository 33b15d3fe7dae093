#pragma once

#include "engine/core/Core.h"

// A thrown grenade: its fuse burns on the scaled clock; it goes off once,
// pushing what lies around and hurting every zombie body in reach.
class Grenade : public gw::Behaviour {
    GW_COMPONENT(Grenade, gw::Behaviour)
public:
    float delay = 3;
    float radius = 5;
    float force = 500;
    gw::Ref<gw::GameObject> explosionEffect;
    float countdown = 0;
    bool hasExploded = false;
    gw::Ref<gw::GameObject> Expolsionobj;

    void OnEnable() override;
    void Update() override;

private:
    void Explode();
};
