#include "game/zombies/LightEffect.h"

namespace {
constexpr float kStep = 0.1f;
}

void LightEffect::Awake() {
    _lightComponent = GetComponent<gw::Light>();
    f_delayTargetTime = gw::Random::Range(6.f, 10.f);
}

void LightEffect::Update() {
    if (!_lightComponent) return;
    f_DelayTime += gw::Time::deltaTime();
    if (f_DelayTime < f_delayTargetTime) return;
    f_DelayTime = 0;
    StartCoroutine(Flicker());
}

gw::Routine LightEffect::Flicker() {
    // The light may go with its object between steps, so it is looked up each time.
    auto set = [this](bool on) {
        if (gw::Light* l = _lightComponent.get()) l->enabled = on;
    };
    int pairs = 3;
    for (int i = 0; i < pairs; ++i) {
        set(false);
        co_await gw::WaitForSeconds{kStep};
        set(true);
        co_await gw::WaitForSeconds{kStep};
        if (i == 2 && gw::Random::Range(0, 2) == 0) pairs = 4;  // one burst in two stutters once more
    }
    set(isOn);
    isOn = !isOn;
}
