#pragma once

#include "game/promo/SampleCoinsPage.h"

// The kit demo's upgrade page: any car starts the demo level.
class UpgradeSample : public SampleCoinsPage {
    GW_COMPONENT(UpgradeSample, SampleCoinsPage)
public:
    void CarClick(int lvlIndex);
    void BackClick();

    static void Operations(gw::OperationList<UpgradeSample>& ops) {
        ops("CarClick", &UpgradeSample::CarClick)("BackClick", &UpgradeSample::BackClick);
    }
};
