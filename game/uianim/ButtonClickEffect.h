#pragma once

#include "engine/core/Core.h"
#include "engine/ui/PointerHandlers.h"

// Press feedback: the button dips to 0.9 and bounces back.
class ButtonClickEffect : public gw::Behaviour, public gw::IPointerDownHandler {
    GW_COMPONENT(ButtonClickEffect, gw::Behaviour)
public:
    gw::Ref<gw::GameObject> _obj;

    void OnEnable() override;
    void OnPointerDown(gw::PointerEventData& e) override;

    // The dip and the bounce back taking `returnTime`; shared with the slower
    // variant of the effect.
    static void Dip(gw::GameObject* go, float returnTime);
};
