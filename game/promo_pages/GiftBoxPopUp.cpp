/*
 * Offers a random coin gift for watching a video and pays it by one of two routes. Open shows the
 * page only when the kit's configuration lists amounts; ContinueBtnClick starts the video, and a
 * rewarded answer reaches giftWatched, which draws one amount. That amount goes to the coins-added
 * page or straight to the coin hook.
 */
#include "game/promo_pages/GiftBoxPopUp.h"

#include "game/promo_pages/CoinsAddedPopUp.h"

#include "game/promo/AdManager.h"
#include "game/promo/CallbacksController.h"
#include "game/promo_pages/PopUpTweens.h"

namespace {

constexpr float kNoThanksDelay = 1.5f;

// Null means there is no kit; otherwise the pointer looks into the kit's own configuration, so use
// it at once and don't store it.
const std::vector<int>* giftCoins() {
    const AdManager* kit = AdManager::instance.get();
    return kit ? &kit->M_Ad_Configs.GiftBoxCoinsList : nullptr;
}

// The coins-added page confirms the gift (and can double it) and pays it
// itself when claimed; without that page the gift is paid here, so a watched
// video never goes unrewarded.
bool confirmOnCoinsAddedPage(int coins) {
    CoinsAddedPopUp* page = CoinsAddedPopUp::instance.get();
    if (!page) return false;
    page->Open(coins, AdTypes::RewardDescType::Gift);
    return true;
}

void payThroughHook(int coins) {
    if (CallbacksController* hooks = CallbacksController::instance.get())
        hooks->AddCoins(coins);
    else
        CallbacksController::Credit(coins);
}

}  // namespace

void GiftBoxPopUp::Open() {
    gw::Log::trace("GiftBoxPopUp Open");
    // With nothing to draw from there is no gift to promise.
    if (const std::vector<int>* coins = giftCoins(); !coins || coins->empty()) {
        gw::Log::error("The gift box stays closed: the gift coin list (GiftBoxCoinsList) is empty");
        return;
    }
    gameObject()->SetActive(true);
    PopUpTweens::SlideIn(PopUp);
    PopUpTweens::GrowIn(NoThanksBtn, kNoThanksDelay);
}

void GiftBoxPopUp::Close() { gameObject()->SetActive(false); }

void GiftBoxPopUp::NoThanksBtnClick() { Close(); }

void GiftBoxPopUp::ContinueBtnClick() {
    AdManager* kit = AdManager::instance.get();
    if (!kit) return;
    gw::Ref<GiftBoxPopUp> self(this);
    // An unrewarded answer leaves the page open for another try; the Ref covers a page destroyed
    // before the answer comes.
    kit->ShowRewardVideoWithCallback([self](bool rewarded) {
        if (GiftBoxPopUp* page = self.get(); page && rewarded) page->giftWatched();
    });
}

void GiftBoxPopUp::giftWatched() {
    gw::Log::info("------ GiftBox Watched video successfully");
    Close();
    const AdManager* kit = AdManager::instance.get();
    const std::vector<int>* list = giftCoins();
    if (!kit || !list || list->empty()) {
        gw::Log::error("The gift box has no coin amounts to draw from; no gift was paid");
        return;
    }
    // The upper bound is the list's size, so this relies on Range leaving it out: three amounts
    // give index 0, 1 or 2.
    const int coins = (*list)[size_t(gw::Random::Range(0, int(list->size())))];
    if (kit->M_Ad_Configs.CoinsAddedPopDesign == 1 && confirmOnCoinsAddedPage(coins)) return;
    payThroughHook(coins);
}
