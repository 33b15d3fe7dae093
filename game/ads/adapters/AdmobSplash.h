#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/ads/AdNetwork.h"
#include "engine/core/Core.h"
#include "game/ads/adapters/IAdsBridge.h"

namespace gw {
class Text;
}

// The ad adapter the facade uses for almost everything: units by key, each
// full-screen ad behind a wait overlay that stops game time, one at a time,
// and no interstitial or app-open ad within 5 s of the last overlay closing.
class AdmobSplash : public gw::Behaviour, public IAdsBridge {
    GW_COMPONENT(AdmobSplash, gw::Behaviour)
public:
    using FullScreenAdPtr = gw::AdNetwork::FullScreenAdPtr;

    struct IAppOpen {
        std::string desc;
        AdKeys key = AdKeys::key1;
        std::string android, ios;
        FullScreenAdPtr openAd;
    };
    struct IBanner {
        std::string desc;
        AdKeys key = AdKeys::key1;
        std::string android, ios;
        gw::AdPosition position = gw::AdPosition::Bottom;
        std::shared_ptr<gw::BannerView> bannerView;
    };
    struct IReward {
        std::string desc;
        AdKeys key = AdKeys::key1;
        std::string android, ios;
        bool preload = false;
        FullScreenAdPtr rewardedAd;
    };
    struct IInterstitial {
        std::string desc;
        AdKeys key = AdKeys::key1;
        std::string android, ios;
        bool preload = false;
        FullScreenAdPtr insertAd;
    };

    static AdmobSplash* Single() { return single_.get(); }
    static void Single(AdmobSplash* adapter) { single_ = adapter; }

    std::vector<IAppOpen> opens;
    std::vector<IBanner> banners;
    std::vector<IReward> rewards;
    std::vector<IInterstitial> inserts;
    // Built by the adapter when the scene gives none.
    gw::Ref<gw::GameObject> adWait;
    gw::Ref<gw::Transform> icon;
    gw::Ref<gw::Text> adText;

    bool isWaiting = false;
    bool isSuccess = false;
    float adsDelay = 0;
    Action successAction;
    Failed failedAction;

    void Awake() override;
    void OnDestroy() override;

    void Admob_Start();
    bool isRewardedAdAvailable(AdKeys key) const;
    void OnAppStateChanged(gw::AppState state);

    void ShowAppOpen(AdKeys key) override;
    void ShowInterstitial(AdKeys key, const std::string& point_name) override;
    void ShowReward(AdKeys key, Action action, Failed failed, const std::string& point_name) override;
    void ShowBanner(AdKeys key, gw::AdSize size) override;
    void HideBanner(AdKeys key) override;
    void HideAllBanner() override;
    void ShowCustomAd(AdKeys key) override;
    void HideCustomAd(AdKeys key) override;
    void HideAllCustomAd() override;

    void Init();
    void Preload();
    // Records are passed by their index: a list may grow while a load is out.
    void LoadAppOpen(size_t open, bool show);
    void PlayAppOpen(size_t open);
    void LoadRewardedAd(size_t reward, bool show);
    void PlayReward(size_t reward);
    void LoadInterstitial(size_t insert, bool show);
    void PlayInsert(size_t insert);
    gw::Routine ShowWait();

    struct PausedFormat;

private:
    template <class R>
    void requestPaused(std::vector<R> AdmobSplash::*list, FullScreenAdPtr R::*field, AdKeys key, const PausedFormat& f);
    template <class R>
    void loadPaused(std::vector<R> AdmobSplash::*list, FullScreenAdPtr R::*field, size_t index, bool show,
                    const PausedFormat& f);
    void playPaused(const FullScreenAdPtr& ad);
    void buildWaitOverlay();
    // Stops game time, remembering the scale the overlay gives back.
    void pauseGame();
    void setAdText(const std::string& s);
    bool delayed() const;

    static inline gw::Ref<AdmobSplash> single_;
    gw::Ref<gw::GameObject> overlayCanvas_;
    float timeScaleBefore_ = 1;
    int appStateSubscription_ = 0;
};
