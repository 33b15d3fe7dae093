#pragma once

#include "engine/core/Core.h"

// Draws the eye to a button: a while after it appears it starts pulsing,
// unless something else has it at another scale by then.
class ButtonHighLightScript : public gw::Behaviour {
    GW_COMPONENT(ButtonHighLightScript, gw::Behaviour)
public:
    float delayTime = 2;
    float changeAmount = 0.1f;
    float totalTime = 0.25f;

    void OnEnable() override;
    void OnDisable() override;

private:
    gw::Routine pulseAfterDelay();
    gw::CoroutineId run_ = 0;
    bool pulsing_ = false;
};
