#pragma once

#include "engine/core/Core.h"

namespace gw {
class Text;
}

// Keeps a label on the player's stored coin total.
class UpdateCoinCount : public gw::Behaviour {
    GW_COMPONENT(UpdateCoinCount, gw::Behaviour)
public:
    gw::Ref<gw::Text> _CoinText;
    // -1 so the first frame always shows the total.
    int currentCoinVal = -1;

    void Update() override;

private:
    bool reported_ = false;
};
