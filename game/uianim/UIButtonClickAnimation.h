#pragma once

#include "engine/core/Core.h"
#include "engine/ui/PointerHandlers.h"

// Press feedback with a slower bounce back than ButtonClickEffect's.
class UIButtonClickAnimation : public gw::Behaviour, public gw::IPointerDownHandler {
    GW_COMPONENT(UIButtonClickAnimation, gw::Behaviour)
public:
    void OnPointerDown(gw::PointerEventData& e) override;
};
