#pragma once

#include "game/promo_pages/RewardPage.h"

namespace gw {
class Text;
}

// Offline earnings: `OfflineBonus_Hour` coins per whole hour away, at most
// five hours' worth, claimed as they are or doubled by a video.
class OfflineEarningsPage : public RewardPage {
    GW_COMPONENT(OfflineEarningsPage, RewardPage)
public:
    static inline gw::Ref<OfflineEarningsPage> Instance;
    static constexpr int kMaxHours = 5;

    gw::Ref<gw::GameObject> PopUp;
    gw::Ref<gw::GameObject> ClaimDouble;
    gw::Ref<gw::GameObject> Claim;
    gw::Ref<gw::Text> CoinsTxt;
    int offlineEarningcount = 0;
    gw::Ref<gw::GameObject> CoinsBlastEffect;

    void Awake() override;
    void OnDestroy() override;

    void Open(double Hours);
    void Claim_DoubleClick();
    void ClaimBtnClick();
    void Close();

    static void Operations(gw::OperationList<OfflineEarningsPage>& ops) {
        ops("Claim_DoubleClick", &OfflineEarningsPage::Claim_DoubleClick)("ClaimBtnClick", &OfflineEarningsPage::ClaimBtnClick)(
            "Close", &OfflineEarningsPage::Close);
    }

protected:
    int& offered() override { return offlineEarningcount; }
    void grant() override;

private:
    void showCount();
};
