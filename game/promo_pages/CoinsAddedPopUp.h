#pragma once

#include "game/promo/AdTypes.h"
#include "game/promo_pages/RewardCredit.h"
#include "game/promo_pages/RewardPage.h"

namespace gw {
class Text;
}

// Confirms coins another reward path granted (the gift box, the kit demo)
// and offers to double them by video; claiming pays what its toast says.
class CoinsAddedPopUp : public RewardPage {
    GW_COMPONENT(CoinsAddedPopUp, RewardPage)
public:
    static inline gw::Ref<CoinsAddedPopUp> instance;

    gw::Ref<gw::GameObject> PopUp;
    gw::Ref<gw::GameObject> ClaimBtn;
    gw::Ref<gw::GameObject> Claim2XBtn;
    gw::Ref<gw::Text> Desc;
    gw::Ref<gw::Text> RewardDesc;
    int gotCoins = 0;

    void Awake() override;
    void OnDestroy() override;

    // Coins nobody has paid yet (the gift box's): the page pays them, into the game's coins.
    void Open(int Coins, AdTypes::RewardDescType rewardType);
    // Coins the opener has already put into `paidInto` (the demo's "MyCoins"):
    // the page pays only what its toast announces beyond them, there.
    void Open(int Coins, AdTypes::RewardDescType rewardType, RewardCredit::Wallet paidInto);
    void ClaimBtnClick();
    void Claim2XBtnClick();
    void Close();

    // The thank-you line for a kind of reward; nullptr where the line keeps its text.
    static const char* DescFor(AdTypes::RewardDescType rewardType);

    static void Operations(gw::OperationList<CoinsAddedPopUp>& ops) {
        ops("ClaimBtnClick", &CoinsAddedPopUp::ClaimBtnClick)("Claim2XBtnClick", &CoinsAddedPopUp::Claim2XBtnClick)(
            "Close", &CoinsAddedPopUp::Close);
    }

protected:
    int& offered() override { return gotCoins; }
    void grant() override;

private:
    void pay();
    void open(int Coins, AdTypes::RewardDescType rewardType, RewardCredit::Wallet wallet, int paid);
    AdTypes::RewardDescType rewardType_ = AdTypes::RewardDescType::Other;
    RewardCredit::Wallet wallet_ = RewardCredit::Wallet::Game;
    int paid_ = 0;
};
