/*
 * Passes the game's ad requests on to two adapters, each looked up at the moment of the call and
 * skipped when absent. Requests that go through gateOpen are dropped when the network or the
 * remote switch says no, while the hide calls skip the gate so that a banner can still be taken
 * down after its switch goes off. Within an adapter, key1 and key2 tell two placements of the same
 * kind apart. ShowInterstitial also keeps a count that Interstitial_LowEnd reads.
 */
#include "game/ads/AD_Wrapper.h"

#include "engine/device/Reachability.h"
#include "engine/services/AnalyticsService.h"
#include "engine/services/Services.h"
#include "engine/storage/Settings.h"
#include "engine/ui/Text.h"
#include "game/ads/FakeLoading.h"
#include "game/ads/RemoteConfigHandler.h"
#include "game/ads/adapters/AdmobSplash.h"
#include "game/ads/adapters/GoogleAdMobController_Single.h"

namespace {

using Switch = bool RemoteConfigHandler::*;

// Reachability first, then the format's switch; a missing handler keeps the gate shut.
bool gateOpen(Switch sw) {
    if (gw::Reachability::internetReachability() == gw::NetworkReachability::NotReachable) return false;
    RemoteConfigHandler* config = RemoteConfigHandler::Instance.get();
    if (!config) {
        gw::Log::error("AD_Wrapper: no RemoteConfigHandler in the scene; ad requests are dropped");
        return false;
    }
    // The switch is read through a member pointer at each request, so a remote update takes effect
    // from the next request on.
    return config->*sw;
}

AdmobSplash* splash() { return AdmobSplash::Single(); }
GoogleAdMobController_Single* admob() { return GoogleAdMobController_Single::instance.get(); }

}  // namespace

void AD_Wrapper::Awake() {
    // The first wrapper to wake keeps the place; a later one does not replace it.
    if (!instance) instance = this;
}

void AD_Wrapper::InitializeADS() {
    if (AdmobSplash* a = splash()) a->Admob_Start();
}

void AD_Wrapper::LoadFirebase() {
    gw::Services* services = gw::Services::current();
    if (!services) {
        gw::Log::error("AD_Wrapper: no analytics service; the first-install event is not sent");
        return;
    }
    // The result is not inspected: the event is attempted whatever the check says.
    services->analytics().checkAndFixDependencies()->then([](const gw::ServiceTask&) {
        gw::Log::info("Firebase Initialized");
        // The stored flag is 0 until the first pass and 1 afterwards, which keeps later starts
        // from sending the event again.
        if (gw::Settings::GetInt("FirstTimeUser", 0) != 0) return;
        if (gw::Services* s = gw::Services::current()) s->analytics().logEvent("App_First_Install");
        gw::Settings::SetInt("FirstTimeUser", 1);
    });
}

void AD_Wrapper::ShowInterstitial() {
    if (!gateOpen(&RemoteConfigHandler::InterstitialAd)) return;
    // Counted after the gate, so dropped requests do not advance it, but before the adapter
    // lookup, so a missing adapter does not hold it back.
    ++interstitialCallCount;
    gw::Log::info("Interstitial Call Count: " + std::to_string(interstitialCallCount));
    if (AdmobSplash* a = splash()) a->ShowInterstitial(AdKeys::key1, "");
}

void AD_Wrapper::ShowInterstitial_Short() {
    // Has its own switch and leaves the interstitial count alone.
    if (!gateOpen(&RemoteConfigHandler::InterstitialAd_Short)) return;
    if (AdmobSplash* a = splash()) a->ShowInterstitial(AdKeys::key2, "");
}

void AD_Wrapper::Interstitial_LowEnd() {
    // Passes at counts 0, 3 and 6 and skips at 1, 2, 4 and 5. The count is only read here, so
    // repeated calls get the same answer until ShowInterstitial moves it.
    if (interstitialCallCount % 3 != 0) {
        gw::Log::info("Skipped Interstitial");
        return;
    }
    if (GoogleAdMobController_Single* a = admob()) a->ShowInterstitial();
}

// Only the size reaches the adapter; the position is not used.
void AD_Wrapper::ShowBanner(gw::AdPosition, gw::AdSize size) {
    if (!gateOpen(&RemoteConfigHandler::BannerAd)) return;
    if (AdmobSplash* a = splash()) a->ShowBanner(AdKeys::key1, size);
}

void AD_Wrapper::HideBanner() {
    if (AdmobSplash* a = splash()) a->HideBanner(AdKeys::key1);
}

void AD_Wrapper::ShowMREC(gw::AdPosition, gw::AdSize size) {
    if (!gateOpen(&RemoteConfigHandler::MRECAd)) return;
    // The rectangle is a banner under key2, so HideMREC must use the same key to reach it.
    if (AdmobSplash* a = splash()) a->ShowBanner(AdKeys::key2, size);
}

void AD_Wrapper::HideMREC() {
    if (AdmobSplash* a = splash()) a->HideBanner(AdKeys::key2);
}

void AD_Wrapper::DestryMREC() {
    if (GoogleAdMobController_Single* a = admob()) a->DestroyMRECAd();
}

void AD_Wrapper::ShowAppOpen() {
    if (!gateOpen(&RemoteConfigHandler::AppOpenAd)) return;
    if (GoogleAdMobController_Single* a = admob()) a->ShowAppOpen();
}

// When no rewarded ad is ready, the request falls back to the rewarded interstitial, which checks
// its own switch as well. If a gate is shut or the adapter is missing, the action is dropped
// without being called, so callers must not wait for it.
void AD_Wrapper::ShowRewarded(Action actionOnCompleted) {
    if (!gateOpen(&RemoteConfigHandler::RewardedAd)) return;
    AdmobSplash* a = splash();
    if (!a) return;
    if (!a->isRewardedAdAvailable(AdKeys::key1)) {
        ShowRewardedInterstitial(std::move(actionOnCompleted));
        return;
    }
    a->ShowReward(AdKeys::key1, std::move(actionOnCompleted), {}, "");
}

void AD_Wrapper::ShowRewardedInterstitial(Action actionOnCompleted) {
    if (!gateOpen(&RemoteConfigHandler::RewardedInterstitialAd)) return;
    if (AdmobSplash* a = splash()) a->ShowReward(AdKeys::key2, std::move(actionOnCompleted), {}, "");
}

void AD_Wrapper::ShowStatus(const std::string& status) {
    if (!isTestMode) return;
    if (gw::Text* t = statusText.get()) t->text = status;
}

void AD_Wrapper::ShowFakeLoading(bool InterShow) {
    gw::GameObject* screen = FakeLoading.get();
    if (!screen) {
        gw::Log::error("AD_Wrapper: no fake-loading screen in the scene");
        return;
    }
    screen->SetActive(true);
    // Setting this after activation is in time, because the flag is read only when the bar
    // completes. The leading :: is needed since the member FakeLoading hides the class of that
    // name.
    if (::FakeLoading* loading = screen->GetComponent<::FakeLoading>()) loading->ShowInterOnDisable = InterShow;
}
