#pragma once

#include "engine/core/Core.h"
#include "engine/core/Event.h"

namespace gw {
class Image;
}

// A loading bar that fills in game time, then hands over to the scene "main",
// optionally through an interstitial.
class FakeLoading : public gw::Behaviour {
    GW_COMPONENT(FakeLoading, gw::Behaviour)
public:
    gw::Ref<gw::Image> fillSlider;
    float targetFillValue = 1;
    float fillingTime = 5;
    float initialFillValue = 0;
    float fillStartTime = 0;
    bool isFilling = false;
    bool ShowInterOnDisable = false;
    gw::Event<> Action;

    void OnEnable() override;
    void Update() override;
    void InvokeScene();

private:
    void complete();
};
