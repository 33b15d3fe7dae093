#pragma once

#include "game/promo/SampleLevelEndPage.h"

// The kit demo's level-failed page: reports the loss to the kit.
class LevelFailSample : public SampleLevelEndPage {
    GW_COMPONENT(LevelFailSample, SampleLevelEndPage)
public:
    static inline gw::Ref<LevelFailSample> instance;

    void Awake() override;
    void OnDestroy() override;
    void Open();

    static void Operations(gw::OperationList<LevelFailSample>& ops) { ops("Open", &LevelFailSample::Open); }
};
