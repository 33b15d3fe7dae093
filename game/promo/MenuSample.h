/*
 * Turns menu buttons into calls on AdManager or scene changes. Operations registers each handler
 * under a string name, and the handlers that need the kit fetch AdManager::instance at each call
 * and skip it when null. Separately, Start schedules menuAdDue, which reports the menu page to the
 * kit.
 */
#pragma once

#include "game/promo/SampleCoinsPage.h"

// The kit demo's main menu: every place a game's menu calls the kit, one
// button each. Some stand for services this game has not got and do nothing.
class MenuSample : public SampleCoinsPage {
    GW_COMPONENT(MenuSample, SampleCoinsPage)
public:
    // Shows the coins through the base Start, then schedules menuAdDue after the kit's
    // menuAdDelay, or after 1 second without a kit.
    void Start() override;

    void PlayClick();
    // Hides the base version, which ignores the reward: this one pays kVideoCoins into MyCoins
    // once the video is rewarded.
    void WatchVideo();
    void ShowRewardVideoAd();
    void ShowRewardedAd();
    void ShowAd();
    void ShowInterstitialAd();
    void ReuestRewardedAd();
    // Goes through setBanner, as HideBannerAd does, so the last of the two clicked decides.
    void CheckNShowBannerAd();
    void HideBannerAd();
    void MoreGamesClick();
    void FBShareClick();
    void AdsCheckButtonClick();
    void LBClick() {}
    void ACHClick() {}
    void FBLoginClick() {}
    void SubmitScore() {}
    void ReuestInterstitialAd() {}
    void RequestNativeAd() {}
    void ShowNativeAd() {}
    void ValidateIronSource() {}
    void LoadIronSourceAd() {}
    void ShowIronSourceAd() {}
    void ShowIronSourceVideoAd() {}

    static void Operations(gw::OperationList<MenuSample>& ops) {
        ops("PlayClick", &MenuSample::PlayClick)("WatchVideo", &MenuSample::WatchVideo)("ShowRewardVideoAd",
                                                                                        &MenuSample::ShowRewardVideoAd)(
            "ShowRewardedAd", &MenuSample::ShowRewardedAd)("ShowAd", &MenuSample::ShowAd)("ShowInterstitialAd",
                                                                                          &MenuSample::ShowInterstitialAd)(
            "ReuestRewardedAd", &MenuSample::ReuestRewardedAd)("CheckNShowBannerAd", &MenuSample::CheckNShowBannerAd)(
            "HideBannerAd", &MenuSample::HideBannerAd)("MoreGamesClick", &MenuSample::MoreGamesClick)(
            "FBShareClick", &MenuSample::FBShareClick)("AdsCheckButtonClick", &MenuSample::AdsCheckButtonClick)(
            "LBClick", &MenuSample::LBClick)("ACHClick", &MenuSample::ACHClick)("FBLoginClick", &MenuSample::FBLoginClick)(
            "SubmitScore", &MenuSample::SubmitScore)("ReuestInterstitialAd", &MenuSample::ReuestInterstitialAd)(
            "RequestNativeAd", &MenuSample::RequestNativeAd)("ShowNativeAd", &MenuSample::ShowNativeAd)(
            "ValidateIronSource", &MenuSample::ValidateIronSource)("LoadIronSourceAd", &MenuSample::LoadIronSourceAd)(
            "ShowIronSourceAd", &MenuSample::ShowIronSourceAd)("ShowIronSourceVideoAd", &MenuSample::ShowIronSourceVideoAd)(
            "menuAdDue", &MenuSample::menuAdDue);
    }

    // What one completed menu video pays into the demo's balance.
    static constexpr int kVideoCoins = 1000;

private:
    // Private, yet listed in Operations because Invoke names it by string.
    void menuAdDue();
    // Sets the kit's show and force-hide flags to opposite values before the kit checks the
    // banner, so they never contradict each other here.
    void setBanner(bool show);
};
