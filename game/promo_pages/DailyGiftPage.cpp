/*
 * Shows the daily bonus and pays it once it is claimed. Open sets the amount and records the time
 * through DateController; the claim buttons go through RewardPage, which calls back into grant().
 */
#include "game/promo_pages/DailyGiftPage.h"

#include <string>

#include "engine/ui/Text.h"
#include "game/promo/AdManager.h"
#include "game/promo_pages/DateController.h"
#include "game/promo_pages/RewardCredit.h"

void DailyGiftPage::Awake() {
    Instance = this;
    gameObject()->SetActive(false);
}

void DailyGiftPage::OnDestroy() {
    if (Instance.get() == this) Instance = {};
}

void DailyGiftPage::Open() {
    beginOpening();
    gw::SetActive(CoinEffect, false);
    slideIn(PopUp.get(), glm::vec3(0), "x", -1000);
    const AdManager* kit = AdManager::instance.get();
    // Without an AdManager the page still opens, but with zero coins.
    CoinsCount = kit ? kit->DailyBonus : 0;
    showCount();
    growIn(ClaimDouble.get(), 0.6f);
    growIn(Claim.get(), 0.8f);
    growIn(CloseBtn.get(), 2.5f);
    if (DateController* dates = DateController::Instance.get()) dates->SetDailyGiftLastTime();
}

void DailyGiftPage::ClaimBtnClick() { claimOnce(); }
void DailyGiftPage::ClaimVideoBtnClick() { claimDoubledByVideo(true); }
void DailyGiftPage::Close() { gameObject()->SetActive(false); }

void DailyGiftPage::grant() {
    // Written again because RewardPage can change CoinsCount through offered() before the grant,
    // as for a doubled claim.
    showCount();
    gw::SetActive(CoinEffect, true);
    closeAfter(1.5f);
    RewardCredit::Pay(CoinsCount, AdTypes::RewardDescType::Other);
}

void DailyGiftPage::showCount() {
    if (gw::Text* t = RewardValueTxt.get()) t->text = std::to_string(CoinsCount);
}
