#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "engine/ads/AdNetwork.h"
#include "engine/core/Core.h"
#include "engine/core/Event.h"
#include "engine/device/DeviceClock.h"
#include "game/ads/adapters/MainThreadDispatcher.h"

// The thin adapter over the ad network: one ad object per format, loaded on
// request, shown when asked, interstitials and rewarded ads reloaded after
// they close. Creation, loading, hiding and destruction go through the
// main-thread dispatcher, worked off every frame.
class GoogleAdMobController_Single : public gw::Behaviour {
    GW_COMPONENT(GoogleAdMobController_Single, gw::Behaviour)
public:
    using FullScreenAdPtr = gw::AdNetwork::FullScreenAdPtr;

    static inline gw::Ref<GoogleAdMobController_Single> instance;

    static constexpr std::chrono::hours APPOPEN_TIMEOUT{4};
    gw::DeviceClock::clock::time_point appOpenExpireTime{};

    FullScreenAdPtr appOpenAd, interstitialAd, rewardedAd, rewardedInterstitialAd;
    std::shared_ptr<gw::BannerView> bannerView, mrecView;

    gw::Event<> OnAdLoadedEvent, OnAdFailedToLoadEvent, OnAdOpeningEvent, OnAdClosedEvent;
    // For scene listeners; nothing raises them.
    gw::Event<> OnAdFailedToShowEvent, OnUserEarnedRewardEvent;

    std::string appId_Android, interstitialAd_ID_Android, _rewarded_interstitialAd_ID_Android,
        _rewarded_VideoAd_ID_Android, bannerAd_ID_Android, mrecAd_ID_Android, appOpenAd_ID_Android;
    std::string appId_IOS, interstitialAd_ID_IOS, _rewarded_interstitialAd_ID_IOS, _rewarded_VideoAd_ID_IOS,
        bannerAd_ID_IOS, mrecAd_ID_IOS, appOpenAd_ID_IOS;
    std::string appId, interstitialAd_ID, _rewarded_interstitialAd_ID, _rewarded_VideoAd_ID, bannerAd_ID, mrecAd_ID,
        appOpenAd_ID;

    bool isBannerShown = false;
    bool isMRECShown = false;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    void InitializeAds(std::function<void()> onInit);
    // The ids the requests use, from the Android set. InitializeAds does it
    // too, but the splash adapter starts the SDK, so the configuration must.
    void SelectPlatformIds();
    void ExecuteOnMainThread(std::function<void()> action);
    void PrintStatus(const std::string& message);

    void RequestAndShowBannerAd(gw::AdPosition position, gw::AdSize size);
    void HideBanner();
    void DestroyBannerAd();
    void RequestAndShowMRECAd(gw::AdPosition position);
    void HideMREC();
    void DestroyMRECAd();

    void RequestAndLoadInterstitialAd();
    void Request_Interstitials();
    void ShowInterstitial();

    void RequestAndLoadRewardedAd();
    void Request_RewardedAds();
    void ShowRewarded(std::function<void()> rewardCallback);
    bool CheckRewarded() const { return rewardedAd != nullptr; }
    bool IsRewardedAdAvailable() const { return rewardedAd && rewardedAd->CanShowAd(); }

    void RequestAndLoadRewardedInterstitialAd();
    void ShowRewardedInterstitial(std::function<void()> rewardCallback);
    bool IsRewardedInterstitialAdAvailable() const { return rewardedInterstitialAd && rewardedInterstitialAd->CanShowAd(); }

    void RequestAndLoadAppOpen(std::function<void()> onAdClosed);
    bool IsAppOpenAdAvailable() const;
    void ShowAppOpen();
    void DestroyAppOpenAd();

    void OnAppStateChanged(gw::AppState state);
    void OpenAdInspector();

    bool IsBannerOnScreen() const { return isBannerShown; }
    bool IsMrecOnScreen() const { return isMRECShown; }

    // The log texts of one full-screen format.
    struct Format;

private:
    void attach(const FullScreenAdPtr& ad, const Format& f, std::function<void()> afterClose);
    void load(gw::AdFormat format, const std::string& unitId, const Format& f, std::function<void(FullScreenAdPtr)> onAd);
    std::shared_ptr<gw::BannerView> createView(const std::string& unitId, gw::AdSize size, gw::AdPosition position,
                                               const char* name, bool& shownFlag, bool showOnLoad);
    // Queued for the main thread; `view` and `shownFlag` are fields of this component.
    void hideView(std::shared_ptr<gw::BannerView>& view, bool& shownFlag);
    void destroyView(std::shared_ptr<gw::BannerView>& view, bool& shownFlag);

    MainThreadDispatcher dispatcher_;
    std::function<void()> appOpenClosed_;  // of the last app-open request, for the reload of an expired ad
};
