/*
 * Fetches the ad switches at start-up and writes them over the scene's values. The first handler
 * to wake stays and runs StartUp, which initialises the service, signs in, subscribes and then
 * fetches, stopping early if one of the first two fails. The answer arrives through
 * fetchCompleted, and ApplyRemoteConfig then sets the switches that the ad facade reads.
 */
#include "game/ads/RemoteConfigHandler.h"

#include "engine/services/Services.h"

namespace {
gw::RemoteConfigService* service() {
    gw::Services* services = gw::Services::current();
    return services ? &services->remoteConfig() : nullptr;
}
}  // namespace

void RemoteConfigHandler::Awake() {
    if (Instance) {
        // A duplicate takes its whole game object with it and returns before StartUp, so it never
        // subscribes.
        gw::Object::Destroy(gameObject());
        return;
    }
    Instance = this;
    StartCoroutine(StartUp());
}

void RemoteConfigHandler::OnDestroy() {
    // An id of 0 means no subscription. The callback captures this, so it has to be removed before
    // the handler goes; the service itself may already be gone.
    if (fetchSubscription_ != 0)
        if (gw::RemoteConfigService* rc = service()) rc->fetchCompleted.unsubscribe(fetchSubscription_);
    fetchSubscription_ = 0;
}

gw::Routine RemoteConfigHandler::StartUp() {
    // Must come first, because the three task helpers use service() without a null check.
    if (!service()) {
        gw::Log::error("RemoteConfigHandler: no remote configuration service; the scene's ad switches stay");
        co_return;
    }
    if (auto task = InitializeServices()) {
        co_await gw::WaitFor{task};
        if (task->failed()) {
            gw::Log::error("RemoteConfigHandler: services initialisation failed: " + task->error());
            co_return;
        }
    }
    if (auto task = SignInAnonymously()) {
        co_await gw::WaitFor{task};
        if (task->failed()) {
            gw::Log::error("RemoteConfigHandler: anonymous sign-in failed: " + task->error());
            co_return;
        }
    }
    // Subscribed before the fetch starts, so that its answer cannot be missed.
    fetchSubscription_ = service()->fetchCompleted.subscribe(
        [this](const gw::RemoteConfigResponse& response) { ApplyRemoteConfig(response); }, this);
    // The service logs a failed fetch itself; the scene values then stay.
    if (auto task = FetchConfigsAsync()) co_await gw::WaitFor{task};
}

gw::ServiceTaskPtr RemoteConfigHandler::InitializeServices() {
    gw::RemoteConfigService* rc = service();
    if (rc->state() != gw::ServicesInitializationState::Uninitialized) return nullptr;
    return rc->initialize();
}

gw::ServiceTaskPtr RemoteConfigHandler::SignInAnonymously() {
    gw::RemoteConfigService* rc = service();
    if (rc->isSignedIn()) return nullptr;
    return rc->signInAnonymously();
}

gw::ServiceTaskPtr RemoteConfigHandler::FetchConfigsAsync() {
    return service()->fetchConfigs(userAttributes{}, appAttributes{});
}

void RemoteConfigHandler::ApplyRemoteConfig(const gw::RemoteConfigResponse&) {
    // Test mode keeps the scene's switches but still marks the handler as initialised.
    if (!isTestMode) {
        BannerAd = LoadKeyValue(BannerAd, "BannerAd");
        InterstitialAd = LoadKeyValue(InterstitialAd, "InterstitialAd");
        InterstitialAd_Short = LoadKeyValue(InterstitialAd_Short, "InterstitialAd_Short");
        RewardedAd = LoadKeyValue(RewardedAd, "RewardedAd");
        RewardedInterstitialAd = LoadKeyValue(RewardedInterstitialAd, "RewardedInterstitialAd");
        AppOpenAd = LoadKeyValue(AppOpenAd, "AppOpenAd");
        // The remote key is spelt differently from the member, with only the M and the A in
        // capitals.
        MRECAd = LoadKeyValue(MRECAd, "MrecAd");
        HeavyAds = LoadKeyValue(HeavyAds, "HeavyAds");
    }
    isInitialized = true;
}

bool RemoteConfigHandler::LoadKeyValue(bool defaultVal, std::string_view keyName) const {
    const gw::RemoteConfigService* rc = service();
    // Callers pass the current value as the default, so a switch whose key is absent from the
    // configuration stays as it was.
    if (!rc || !rc->appConfig().HasKey(keyName)) return defaultVal;
    return rc->appConfig().GetBool(keyName, false);
}
