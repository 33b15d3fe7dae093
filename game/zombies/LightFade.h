#pragma once

#include <algorithm>

#include "engine/core/Core.h"
#include "engine/render/Light.h"

// A blast's flash: full at once, then dimming to nothing over `duration`
// seconds of game time. Starts again each time its object comes back from a pool.
class LightFade : public gw::Behaviour {
    GW_COMPONENT(LightFade, gw::Behaviour)
public:
    float duration = 0.6f;

    void Awake() override {
        if (gw::Light* l = GetComponent<gw::Light>()) full_ = l->intensity;
    }
    void OnEnable() override { elapsed_ = 0; }
    void Update() override {
        gw::Light* l = GetComponent<gw::Light>();
        if (!l) return;
        elapsed_ += gw::Time::deltaTime();
        const float left = std::max(0.f, 1.f - elapsed_ / std::max(duration, 1e-3f));
        l->intensity = full_ * left * left;  // falls fast, like a flash
    }

private:
    float full_ = 1;
    float elapsed_ = 0;
};
