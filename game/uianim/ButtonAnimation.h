#pragma once

#include "engine/core/Core.h"
#include "engine/ui/PointerHandlers.h"

// Press feedback as a punch of the scale; it runs on real time so it also
// plays on the pause page.
class ButtonAnimation : public gw::Behaviour, public gw::IPointerDownHandler {
    GW_COMPONENT(ButtonAnimation, gw::Behaviour)
public:
    float valueX = -0.2f;
    float valueY = -0.2f;
    float timeValue = 0.5f;

    void OnPointerDown(gw::PointerEventData& e) override;
};
