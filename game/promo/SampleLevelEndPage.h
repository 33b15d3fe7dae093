#pragma once

#include "engine/core/Core.h"

// What the kit demo's level-complete and level-failed pages share: hidden
// when created, a panel that springs down into place, retry and close.
class SampleLevelEndPage : public gw::Behaviour {
    GW_COMPONENT(SampleLevelEndPage, gw::Behaviour)
public:
    gw::Ref<gw::GameObject> PopUp;

    void Awake() override;
    void RetryBtnClick();
    void Close();

    static void Operations(gw::OperationList<SampleLevelEndPage>& ops) {
        ops("RetryBtnClick", &SampleLevelEndPage::RetryBtnClick)("Close", &SampleLevelEndPage::Close);
    }

protected:
    // Shows the page, its panel sliding in from 1000 units above its place.
    void showPage();
    static void reloadScene();
};
