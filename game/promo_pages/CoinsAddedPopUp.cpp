/*
 * Shows an amount of coins and pays it on a plain claim or after a completed video. Both Open
 * overloads end in open(), which stores amount, kind, wallet and the part already paid; pay()
 * later passes these four to RewardCredit. The claim state itself is kept by RewardPage.
 */
#include "game/promo_pages/CoinsAddedPopUp.h"

#include <string>

#include "engine/ui/Text.h"

void CoinsAddedPopUp::Awake() {
    instance = this;
    gameObject()->SetActive(false);
}

void CoinsAddedPopUp::OnDestroy() {
    if (instance.get() == this) instance = {};
}

const char* CoinsAddedPopUp::DescFor(AdTypes::RewardDescType rewardType) {
    using D = AdTypes::RewardDescType;
    switch (rewardType) {
        case D::WatchVideo: return "Thank you for Watching!";
        case D::Sharing: return "Thank you for Sharing!";
        case D::Rating: return "Thank you for Rating!";
        case D::Gift: return "Claim your gift.";
        case D::Notification:
        case D::Other: return "";
        default: return nullptr;
    }
}

// Nothing has been paid yet, hence the 0; the other overload passes the full amount as already
// paid.
void CoinsAddedPopUp::Open(int Coins, AdTypes::RewardDescType rewardType) { open(Coins, rewardType, RewardCredit::Wallet::Game, 0); }

void CoinsAddedPopUp::Open(int Coins, AdTypes::RewardDescType rewardType, RewardCredit::Wallet paidInto) {
    open(Coins, rewardType, paidInto, Coins);
}

void CoinsAddedPopUp::open(int Coins, AdTypes::RewardDescType rewardType, RewardCredit::Wallet wallet, int paid) {
    // Opened again before its claim: the coins it still showed are the player's.
    if (gameObject()->activeSelf() && !claimed()) {
        gw::Log::info("The coins-added page opened again before its claim; the coins it showed are paid first");
        // Has to come before the assignments below, because pay() still reads the previous
        // opening's fields.
        if (takeClaim()) pay();
    }
    gotCoins = Coins;
    rewardType_ = rewardType;
    wallet_ = wallet;
    paid_ = paid;
    beginOpening();
    // A null line keeps the current text, whereas the empty one for Notification and Other clears
    // it.
    if (const char* line = DescFor(rewardType); line && Desc) Desc->text = line;
    if (gw::Text* t = RewardDesc.get()) t->text = std::to_string(Coins);
    slideIn(PopUp.get(), glm::vec3(0, -20, 0), "y", 1000);
    growIn(Claim2XBtn.get(), 0.4f);
    growIn(ClaimBtn.get(), 2.5f);
}

void CoinsAddedPopUp::ClaimBtnClick() {
    // Lets a claim pay once; a further click does nothing.
    if (!takeClaim()) return;
    pay();
    Close();
}

void CoinsAddedPopUp::Claim2XBtnClick() { claimDoubledByVideo(false); }

void CoinsAddedPopUp::Close() { gameObject()->SetActive(false); }

// The doubled claim after a completed video.
void CoinsAddedPopUp::grant() {
    pay();
    closeAfter(0.5f);
}

void CoinsAddedPopUp::pay() { RewardCredit::Pay(gotCoins, rewardType_, wallet_, paid_); }
