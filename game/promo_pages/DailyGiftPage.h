#pragma once

#include "game/promo_pages/RewardPage.h"

namespace gw {
class Text;
}

// The daily gift: `DailyBonus` coins, claimed as they are or doubled by a
// video. Opening it restarts the 24 hours, so closing it unclaimed forfeits
// the gift until then.
class DailyGiftPage : public RewardPage {
    GW_COMPONENT(DailyGiftPage, RewardPage)
public:
    static inline gw::Ref<DailyGiftPage> Instance;

    gw::Ref<gw::GameObject> PopUp;
    gw::Ref<gw::GameObject> ClaimDouble;
    gw::Ref<gw::GameObject> Claim;
    gw::Ref<gw::GameObject> CloseBtn;
    int CoinsCount = 0;
    gw::Ref<gw::Text> RewardValueTxt;
    gw::Ref<gw::GameObject> CoinEffect;

    void Awake() override;
    void OnDestroy() override;

    void Open();
    void ClaimVideoBtnClick();
    void ClaimBtnClick();
    void Close();

    static void Operations(gw::OperationList<DailyGiftPage>& ops) {
        ops("Open", &DailyGiftPage::Open)("ClaimVideoBtnClick", &DailyGiftPage::ClaimVideoBtnClick)(
            "ClaimBtnClick", &DailyGiftPage::ClaimBtnClick)("Close", &DailyGiftPage::Close);
    }

protected:
    int& offered() override { return CoinsCount; }
    void grant() override;

private:
    void showCount();
};
