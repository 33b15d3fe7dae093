/*
 * Declares a gift page that KitPopUp registers and hides on creation, with its buttons' methods
 * listed in Operations.
 */
#pragma once

#include "game/promo_pages/KitPopUp.h"

// The level-end gift: watch a video, get one of the configured coin amounts.
class GiftBoxPopUp : public KitPopUp<GiftBoxPopUp> {
    GW_COMPONENT(GiftBoxPopUp, KitPopUp<GiftBoxPopUp>)
public:
    gw::Ref<gw::GameObject> PopUp;
    gw::Ref<gw::GameObject> ContinueBtn;
    gw::Ref<gw::GameObject> NoThanksBtn;

    void Open();
    void Close();
    void ContinueBtnClick();
    void NoThanksBtnClick();

    static void Operations(gw::OperationList<GiftBoxPopUp>& ops) {
        ops("Open", &GiftBoxPopUp::Open)("Close", &GiftBoxPopUp::Close)("ContinueBtnClick", &GiftBoxPopUp::ContinueBtnClick)(
            "NoThanksBtnClick", &GiftBoxPopUp::NoThanksBtnClick);
    }

private:
    // Runs only from the video's callback after a rewarded answer, so it stays private and out of
    // Operations.
    void giftWatched();
};
