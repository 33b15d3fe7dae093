#pragma once

#include "game/promo/SampleCoinsPage.h"

// The kit demo's level selection: a level button picks the demo level.
class LevelSelectionSample : public SampleCoinsPage {
    GW_COMPONENT(LevelSelectionSample, SampleCoinsPage)
public:
    void LevelClick(int LvlIndex);
    void BackClick();

    static void Operations(gw::OperationList<LevelSelectionSample>& ops) {
        ops("LevelClick", &LevelSelectionSample::LevelClick)("BackClick", &LevelSelectionSample::BackClick);
    }
};
