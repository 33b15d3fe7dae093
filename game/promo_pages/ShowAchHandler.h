#pragma once

#include "engine/core/Core.h"

// A button that opens the achievements.
class ShowAchHandler : public gw::Behaviour {
    GW_COMPONENT(ShowAchHandler, gw::Behaviour)
public:
    void Start() override;
    void BuyClicked();
};
