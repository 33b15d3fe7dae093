/*
 * Loads and shows ads through the network, one object per format, with requests queued for the
 * main thread and run from Update. A full-screen request passes through load, which checks the
 * answer, and then attach, which hooks up logging and events; closing an interstitial or rewarded
 * ad leads back to its request method. Banner and MREC views share createView, hideView and
 * destroyView, and their shown flags belong to the same component. SelectPlatformIds has to run
 * before the first request, because the ids the requests read start out empty.
 */
#include "game/ads/adapters/GoogleAdMobController_Single.h"

#include <fmt/format.h>

using gw::AdError;
using gw::AdFormat;
using gw::AdNetwork;
using gw::AdPosition;
using gw::AdSize;
using gw::Log;

// load keeps a reference to a Format and attach keeps its string pointers, so instances and their
// texts must outlive every pending callback; the constants below have static lifetime.
struct GoogleAdMobController_Single::Format {
    const char* name;    // starts every line of the format
    const char* loaded;  // the line of a filled load
    const char* opened;
};

namespace {

using Format = GoogleAdMobController_Single::Format;

const Format kInterstitial{"Interstitial ad", "Interstitial ad loaded.", "Interstitial ad opening."};
const Format kRewarded{"Rewarded ad", "Rewarded ad loaded.", "Rewarded ad opening."};
const Format kRewardedInterstitial{"Rewarded interstitial ad", "Rewarded interstitial ad loaded.",
                                   "Rewarded interstitial ad opening."};
const Format kAppOpen{"App open ad", "App Open ad loaded. Please background the app and return.", "App open ad opened."};

void paidLine(const char* name, const gw::AdValue& v) {
    Log::infof("{} received a paid event. {} {}", name, v.currencyCode, v.valueMicros);
}

// A missing network is a wiring fault of the build, not of the player: say
// so once per call and leave the ad fields as they are.
AdNetwork* network() {
    AdNetwork* n = AdNetwork::current();
    if (!n) Log::error("GoogleAdMobController_Single: no ad network is installed");
    return n;
}

}  // namespace

void GoogleAdMobController_Single::Awake() {
    // The newest component wins: the earlier one is destroyed and instance moves on. Destroy gets
    // the component here, not its game object.
    if (GoogleAdMobController_Single* earlier = instance.get(); earlier && earlier != this) Destroy(earlier);
    instance = this;
}

void GoogleAdMobController_Single::Update() { dispatcher_.RunPending(); }

void GoogleAdMobController_Single::OnDestroy() {
    // Views on screen have no other owner that could take them down.
    if (bannerView) bannerView->Destroy();
    if (mrecView) mrecView->Destroy();
}

// Full-screen requests copy their id when they are called, while banner requests read it when the
// queued action runs. Ids changed afterwards therefore affect later requests, not those already
// sent.
void GoogleAdMobController_Single::SelectPlatformIds() {
    appId = appId_Android;
    interstitialAd_ID = interstitialAd_ID_Android;
    _rewarded_interstitialAd_ID = _rewarded_interstitialAd_ID_Android;
    _rewarded_VideoAd_ID = _rewarded_VideoAd_ID_Android;
    bannerAd_ID = bannerAd_ID_Android;
    mrecAd_ID = mrecAd_ID_Android;
    appOpenAd_ID = appOpenAd_ID_Android;
}

void GoogleAdMobController_Single::InitializeAds(std::function<void()> onInit) {
    // The ids are set at once and not in the queued action, so requests made right after this call
    // already use them.
    SelectPlatformIds();
    ExecuteOnMainThread([onInit = std::move(onInit)] {
        if (AdNetwork* n = network()) n->Initialize([onInit] {
                if (onInit) onInit();
            });
    });
}

void GoogleAdMobController_Single::ExecuteOnMainThread(std::function<void()> action) { dispatcher_.Enqueue(std::move(action)); }

void GoogleAdMobController_Single::PrintStatus(const std::string& message) { Log::info(message); }

// ---- Full-screen formats ----

void GoogleAdMobController_Single::attach(const FullScreenAdPtr& ad, const Format& f, std::function<void()> afterClose) {
    // The handlers can outlive the component, so each one that touches it tests self first; the
    // log lines need no component and run regardless.
    gw::Ref<GoogleAdMobController_Single> self(this);
    const char* name = f.name;
    ad->OnAdFullScreenContentOpened = [self, opened = f.opened] {
        Log::info(opened);
        if (self) self->OnAdOpeningEvent();
    };
    ad->OnAdFullScreenContentClosed = [self, name, afterClose = std::move(afterClose)] {
        Log::infof("{} closed.", name);
        if (!self) return;
        // Listeners hear of the close before afterClose queues a reload. The test of self above
        // also covers the afterClose actions of this class, which capture a plain this.
        self->OnAdClosedEvent();
        if (afterClose) afterClose();
    };
    ad->OnAdImpressionRecorded = [name] { Log::infof("{} recorded an impression.", name); };
    ad->OnAdClicked = [name] { Log::infof("{} recorded a click.", name); };
    ad->OnAdFullScreenContentFailed = [name](AdError e) { Log::infof("{} failed to show with error: {}", name, e.message); };
    ad->OnAdPaid = [name](gw::AdValue v) { paidLine(name, v); };
}

void GoogleAdMobController_Single::load(AdFormat format, const std::string& unitId, const Format& f,
                                        std::function<void(FullScreenAdPtr)> onAd) {
    AdNetwork* n = AdNetwork::started("GoogleAdMobController_Single");
    if (!n) return;
    gw::Ref<GoogleAdMobController_Single> self(this);
    n->Load(format, unitId, [self, &f, onAd = std::move(onAd)](FullScreenAdPtr ad, std::optional<AdError> error) {
        if (error) {
            Log::infof("{} failed to load with error: {}", f.name, error->message);
            return;
        }
        if (!ad) {
            Log::infof("{} failed to load.", f.name);
            return;
        }
        Log::info(f.loaded);
        // onAd writes to fields through a plain this, so it runs only while the component lives.
        if (self) onAd(std::move(ad));
    });
}

void GoogleAdMobController_Single::RequestAndLoadInterstitialAd() {
    Log::info("Requesting Interstitial ad.");
    // unit is copied now, the old ad is destroyed when the action runs, and the field stays null
    // until the new ad lands.
    ExecuteOnMainThread([this, unit = interstitialAd_ID] {
        if (interstitialAd) {
            interstitialAd->Destroy();
            interstitialAd.reset();
        }
        load(AdFormat::Interstitial, unit, kInterstitial, [this](FullScreenAdPtr ad) {
            interstitialAd = ad;
            attach(ad, kInterstitial, [this] { Request_Interstitials(); });
        });
    });
}

void GoogleAdMobController_Single::Request_Interstitials() {
    // This is also the close handler's way to reload. It goes ahead once the shown ad no longer
    // reports CanShowAd; a usable ad is kept.
    if (interstitialAd && interstitialAd->CanShowAd()) return;
    Log::info("Request Interstitial");
    RequestAndLoadInterstitialAd();
}

void GoogleAdMobController_Single::ShowInterstitial() {
    if (interstitialAd && interstitialAd->CanShowAd()) {
        interstitialAd->Show();
        return;
    }
    // Nothing is shown by this call. The load fills interstitialAd, and the caller has to ask
    // again once it has landed.
    Log::info("Load Interstitial");
    Request_Interstitials();
}

void GoogleAdMobController_Single::RequestAndLoadRewardedAd() {
    Log::info("Requesting Rewarded ad.");
    ExecuteOnMainThread([this, unit = _rewarded_VideoAd_ID] {
        load(AdFormat::Rewarded, unit, kRewarded, [this](FullScreenAdPtr ad) {
            rewardedAd = ad;
            attach(ad, kRewarded, [this] { Request_RewardedAds(); });
        });
    });
}

void GoogleAdMobController_Single::Request_RewardedAds() {
    if (IsRewardedAdAvailable()) return;
    Log::info("Request_rewardedAd");
    RequestAndLoadRewardedAd();
}

void GoogleAdMobController_Single::ShowRewarded(std::function<void()> rewardCallback) {
    if (!rewardedAd) {
        Log::error("Rewarded ad is not ready yet.");
        // The callback is dropped here and not kept for the ad being requested, so the caller must
        // call again.
        Request_RewardedAds();
        return;
    }
    rewardedAd->Show([rewardCallback = std::move(rewardCallback)](gw::AdReward) {
        if (rewardCallback) rewardCallback();
    });
}

void GoogleAdMobController_Single::RequestAndLoadRewardedInterstitialAd() {
    Log::info("Requesting Rewarded Interstitial ad.");
    ExecuteOnMainThread([this, unit = _rewarded_interstitialAd_ID] {
        load(AdFormat::Rewarded, unit, kRewardedInterstitial, [this](FullScreenAdPtr ad) {
            rewardedInterstitialAd = ad;
            // No action on close is needed, because ShowRewardedInterstitial queues the next load
            // itself.
            attach(ad, kRewardedInterstitial, {});
        });
    });
}

void GoogleAdMobController_Single::ShowRewardedInterstitial(std::function<void()> rewardCallback) {
    if (!rewardedInterstitialAd) {
        Log::info("Rewarded interstitial ad is not ready yet.");
        return;
    }
    rewardedInterstitialAd->Show([rewardCallback = std::move(rewardCallback)](gw::AdReward reward) {
        Log::infof("Rewarded interstitial granted a reward: {}", reward.amount);
        if (rewardCallback) rewardCallback();
    });
    RequestAndLoadRewardedInterstitialAd();
}

void GoogleAdMobController_Single::RequestAndLoadAppOpen(std::function<void()> onAdClosed) {
    Log::info("Requesting App Open ad.");
    // The callback is copied before the capture below moves it. In the other order the member
    // would receive a moved-from function.
    appOpenClosed_ = onAdClosed;
    ExecuteOnMainThread([this, unit = appOpenAd_ID, onAdClosed = std::move(onAdClosed)] {
        DestroyAppOpenAd();
        load(AdFormat::AppOpen, unit, kAppOpen, [this, onAdClosed](FullScreenAdPtr ad) {
            appOpenAd = ad;
            // The time counts from the landing, not from the request: an ad that lands at 10:00 is
            // available until just before 14:00.
            appOpenExpireTime = gw::DeviceClock::now() + APPOPEN_TIMEOUT;
            attach(ad, kAppOpen, onAdClosed);
        });
    });
}

bool GoogleAdMobController_Single::IsAppOpenAdAvailable() const {
    return appOpenAd && appOpenAd->CanShowAd() && gw::DeviceClock::now() < appOpenExpireTime;
}

// Three cases: a usable ad is shown, an expired one is replaced for a later call, and with no ad,
// or one that cannot be shown, nothing happens.
void GoogleAdMobController_Single::ShowAppOpen() {
    if (IsAppOpenAdAvailable()) {
        appOpenAd->Show();
        return;
    }
    // An expired ad would otherwise block the format until something asks
    // again; a fresh one is loaded for the next call.
    if (appOpenAd && appOpenAd->CanShowAd()) RequestAndLoadAppOpen(appOpenClosed_);
}

void GoogleAdMobController_Single::DestroyAppOpenAd() {
    if (!appOpenAd) return;
    appOpenAd->Destroy();
    appOpenAd.reset();
}

// ---- Banners ----

std::shared_ptr<gw::BannerView> GoogleAdMobController_Single::createView(const std::string& unitId, AdSize size,
                                                                          AdPosition position, const char* name,
                                                                          bool& shownFlag, bool showOnLoad) {
    AdNetwork* n = AdNetwork::started("GoogleAdMobController_Single");
    if (!n) return nullptr;
    auto view = n->CreateBannerView(unitId, size, position);
    gw::Ref<GoogleAdMobController_Single> self(this);
    // The view stores this handler. A shared_ptr in it would make the view own itself and stay
    // alive after its field is reset, so a weak_ptr is used.
    std::weak_ptr<gw::BannerView> weak = view;
    bool* flag = &shownFlag;  // a field of this component; used only while `self` lives
    view->OnBannerAdLoaded = [self, name, flag, weak, showOnLoad] {
        Log::infof("{} loaded.", name);
        if (!self) return;
        self->OnAdLoadedEvent();
        *flag = true;
        // showOnLoad is true for banners and false for MREC views. The lock fails if the view was
        // released before its load finished.
        if (auto v = weak.lock(); v && showOnLoad) v->Show();
    };
    view->OnBannerAdLoadFailed = [self, name](AdError e) {
        Log::infof("{} failed to load with error: {}", name, e.message);
        if (self) self->OnAdFailedToLoadEvent();
    };
    view->OnAdImpressionRecorded = [name] { Log::infof("{} recorded an impression.", name); };
    view->OnAdClicked = [name] { Log::infof("{} recorded a click.", name); };
    view->OnAdPaid = [name](gw::AdValue v) { paidLine(name, v); };
    // Loading starts after the handlers are set, so an early answer is not missed.
    view->LoadAd();
    return view;
}

void GoogleAdMobController_Single::RequestAndShowBannerAd(AdPosition position, AdSize size) {
    Log::info("Requesting Banner ad.");
    ExecuteOnMainThread([this, position, size] {
        // The old view is destroyed before its pointer is overwritten; if no network is started,
        // createView returns null and the field ends up empty.
        if (bannerView) bannerView->Destroy();
        bannerView = createView(bannerAd_ID, size, position, "Banner ad", isBannerShown, true);
    });
}

void GoogleAdMobController_Single::hideView(std::shared_ptr<gw::BannerView>& view, bool& shownFlag) {
    // The captured references point at fields of this component, and its own dispatcher runs the
    // action from Update, so they stay valid. Locals passed in would be gone by then.
    ExecuteOnMainThread([&view, &shownFlag] {
        if (!view || !shownFlag) return;
        view->Hide();
        shownFlag = false;
    });
}

void GoogleAdMobController_Single::destroyView(std::shared_ptr<gw::BannerView>& view, bool& shownFlag) {
    ExecuteOnMainThread([&view, &shownFlag] {
        if (!view) return;
        view->Destroy();
        view.reset();
        shownFlag = false;
    });
}

void GoogleAdMobController_Single::HideBanner() { hideView(bannerView, isBannerShown); }

void GoogleAdMobController_Single::DestroyBannerAd() { destroyView(bannerView, isBannerShown); }

void GoogleAdMobController_Single::RequestAndShowMRECAd(AdPosition position) {
    Log::info("Requesting MREC ad.");
    ExecuteOnMainThread([this, position] {
        if (mrecView) mrecView->Destroy();
        // The size is fixed, and showOnLoad is false, so the load handler does not call Show.
        mrecView = createView(mrecAd_ID, AdSize::MediumRectangle, position, "MREC ad", isMRECShown, false);
    });
}

void GoogleAdMobController_Single::HideMREC() { hideView(mrecView, isMRECShown); }

void GoogleAdMobController_Single::DestroyMRECAd() { destroyView(mrecView, isMRECShown); }

// ---- The rest ----

void GoogleAdMobController_Single::OnAppStateChanged(gw::AppState state) {
    // The state is only logged; showing an app-open ad on return is left to the caller of
    // ShowAppOpen.
    Log::infof("App State is {}", gw::appStateName(state));
}

void GoogleAdMobController_Single::OpenAdInspector() {
    Log::info("Opening Ad inspector.");
    // The house network has no inspector to open; it answers as a failure.
    Log::info("Ad inspector failed to open with error: the ad network has no ad inspector");
}
