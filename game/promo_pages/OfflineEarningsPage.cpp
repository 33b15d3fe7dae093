/*
 * Works out coins for time away, shows them and pays them at most once per opening. Open fixes the
 * amount; the claim buttons go through RewardPage, which checks the claim, doubles the amount
 * through offered() if a video was watched, and calls grant to pay. grant then schedules the
 * close.
 */
#include "game/promo_pages/OfflineEarningsPage.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <string>

#include "engine/ui/Text.h"
#include "game/promo/AdManager.h"
#include "game/promo_pages/DateController.h"
#include "game/promo_pages/RewardCredit.h"

void OfflineEarningsPage::Awake() {
    Instance = this;
    gameObject()->SetActive(false);
}

void OfflineEarningsPage::OnDestroy() {
    if (Instance.get() == this) Instance = {};
}

void OfflineEarningsPage::Open(double Hours) {
    gw::Log::infof("Hours={}", Hours);
    beginOpening();
    // A clock moved back (or a nonsense value) earns nothing rather than a debt.
    const int wholeHours = Hours >= kMaxHours ? kMaxHours : Hours >= 0 ? int(std::trunc(Hours)) : 0;
    const AdManager* kit = AdManager::instance.get();
    // The product is taken in long long and clamped to an int. With 200 coins an hour, 3.7 hours
    // give 3 * 200 = 600 and 9 hours stop at 5 * 200 = 1000.
    offlineEarningcount = int(std::clamp<long long>((long long)(kit ? kit->OfflineBonus_Hour : 0) * wholeHours, 0, INT_MAX));
    showCount();
    // Hidden again, or a second opening would show the last claim's blast.
    gw::SetActive(CoinsBlastEffect, false);
    slideIn(PopUp.get(), glm::vec3(0), "x", -1000);
    growIn(ClaimDouble.get(), 0.4f);
    growIn(Claim.get(), 0.6f);
    if (DateController* dates = DateController::Instance.get()) dates->SetOfflineEarningLastTime();
}

void OfflineEarningsPage::ClaimBtnClick() { claimOnce(); }
void OfflineEarningsPage::Claim_DoubleClick() { claimDoubledByVideo(true); }

void OfflineEarningsPage::Close() {
    if (AdManager* kit = AdManager::instance.get()) kit->DisableParticlesCamera();
    gameObject()->SetActive(false);
}

void OfflineEarningsPage::grant() {
    // The amount may just have been doubled, so the text is refreshed before the payment.
    showCount();
    RewardCredit::Pay(offlineEarningcount, AdTypes::RewardDescType::Other);
    if (AdManager* kit = AdManager::instance.get()) kit->EnableParticlesCamera();
    gw::SetActive(CoinsBlastEffect, true);
    closeAfter(1.5f);
}

void OfflineEarningsPage::showCount() {
    if (gw::Text* t = CoinsTxt.get()) t->text = std::to_string(offlineEarningcount);
}
