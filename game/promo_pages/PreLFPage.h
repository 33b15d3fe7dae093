#pragma once

#include "game/promo_pages/KitPopUp.h"

namespace gw {
class Text;
}

// The kit demo's "You Crashed" page, shown before its level-failed page.
class PreLFPage : public KitPopUp<PreLFPage> {
    GW_COMPONENT(PreLFPage, KitPopUp<PreLFPage>)
public:
    gw::Ref<gw::GameObject> PopUp;
    gw::Ref<gw::GameObject> CloseBtn;
    gw::Ref<gw::Text> Desc;
    gw::Ref<gw::GameObject> WatchToContinueBtn;

    void Open();
    // Hands over to the demo's level-failed page.
    void Close();
    // Only closes: the demo plays on without a video.
    void WatchVideoBtnClick();

    static void Operations(gw::OperationList<PreLFPage>& ops) {
        ops("Open", &PreLFPage::Open)("Close", &PreLFPage::Close)("WatchVideoBtnClick", &PreLFPage::WatchVideoBtnClick);
    }
};
