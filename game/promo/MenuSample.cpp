#include "game/promo/MenuSample.h"

#include "engine/core/SceneManager.h"
#include "game/promo/AdManager.h"
#include "game/promo_pages/CoinsAddedPopUp.h"
#include "game/promo_pages/RewardCredit.h"

void MenuSample::Start() {
    SampleCoinsPage::Start();
    const AdManager* kit = AdManager::instance.get();
    Invoke("menuAdDue", kit ? kit->menuAdDelay : 1.f);
}

// The moment a game's menu tells the kit it is showing: the menu picture of
// another game, or else the daily gift and offline earnings when they are due.
void MenuSample::menuAdDue() {
    gw::Log::trace("MenuSample: menu page reported to the kit");
    if (AdManager* kit = AdManager::instance.get()) kit->RunActions(AdManager::PageType::Menu, 1);
}

void MenuSample::PlayClick() {
    gw::SceneManager::LoadScene("LevelSelectionSample");
    if (AdManager* kit = AdManager::instance.get()) kit->RunActions(AdManager::Actiontype::Menu_Play, 1);
}

void MenuSample::WatchVideo() {
    // The video was watched even if the menu has gone since: the coins are paid all the same.
    askVideo([self = gw::Ref<MenuSample>(this)](bool rewarded) {
        if (!rewarded) return;
        addToBalance(kVideoCoins);
        if (MenuSample* menu = self.get()) menu->ShowCoins();
        if (CoinsAddedPopUp* page = CoinsAddedPopUp::instance.get())
            page->Open(kVideoCoins, AdTypes::RewardDescType::WatchVideo, RewardCredit::Wallet::Demo);
    });
}

void MenuSample::ShowRewardVideoAd() {
    askVideo([](bool rewarded) {
        if (rewarded) AdManager::ShowToast(" Rewarded ");
    });
}

void MenuSample::ShowRewardedAd() { ShowRewardVideoAd(); }

void MenuSample::ShowAd() {
    if (AdManager* kit = AdManager::instance.get()) kit->ShowAd();
}

void MenuSample::ShowInterstitialAd() { ShowAd(); }

void MenuSample::ReuestRewardedAd() {
    if (AdManager* kit = AdManager::instance.get()) kit->RequestRewardVideo();
}

void MenuSample::setBanner(bool show) {
    AdManager* kit = AdManager::instance.get();
    if (!kit) return;
    kit->IsShowBannerAd = show;
    kit->IsForceHideBannerAd = !show;
    kit->CheckNShowBannerAd();
}

void MenuSample::CheckNShowBannerAd() { setBanner(true); }
void MenuSample::HideBannerAd() { setBanner(false); }

void MenuSample::MoreGamesClick() {
    if (AdManager* kit = AdManager::instance.get()) kit->ShowMoreGames();
}

void MenuSample::FBShareClick() {
    if (AdManager* kit = AdManager::instance.get()) kit->Share(0);
}

void MenuSample::AdsCheckButtonClick() { gw::SceneManager::LoadScene("AdsCheckPage"); }
