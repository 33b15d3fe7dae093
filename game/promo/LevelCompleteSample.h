#pragma once

#include "game/promo/SampleLevelEndPage.h"

namespace gw {
class Text;
}

// The kit demo's level-complete page: reports the win to the kit and offers
// to double the shown reward by video.
class LevelCompleteSample : public SampleLevelEndPage {
    GW_COMPONENT(LevelCompleteSample, SampleLevelEndPage)
public:
    static inline gw::Ref<LevelCompleteSample> instance;

    gw::Ref<gw::Text> CoinsTxt;
    int LvlCompleteCoins = 1000;

    void Awake() override;
    void OnDestroy() override;
    void Open();
    void WatchVideoDoubleReward();
    void NextBtnClick();

    static void Operations(gw::OperationList<LevelCompleteSample>& ops) {
        ops("Open", &LevelCompleteSample::Open)("WatchVideoDoubleReward", &LevelCompleteSample::WatchVideoDoubleReward)(
            "NextBtnClick", &LevelCompleteSample::NextBtnClick);
    }

private:
    void showReward();
};
