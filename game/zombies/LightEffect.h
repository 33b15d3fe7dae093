#pragma once

#include "engine/core/Core.h"
#include "engine/render/Light.h"

// A light that stutters in short bursts every 6 to 10 s; successive bursts
// leave it alternately on and off.
class LightEffect : public gw::Behaviour {
    GW_COMPONENT(LightEffect, gw::Behaviour)
public:
    gw::Ref<gw::Light> _lightComponent;
    float f_DelayTime = 0;
    float f_delayTargetTime = 0;
    bool isOn = true;

    void Awake() override;
    void Update() override;

private:
    gw::Routine Flicker();
};
