#pragma once

#include "engine/core/Core.h"

// A button that opens the leaderboards.
class ShowLBHandler : public gw::Behaviour {
    GW_COMPONENT(ShowLBHandler, gw::Behaviour)
public:
    void Start() override;
    void BuyClicked();
};
