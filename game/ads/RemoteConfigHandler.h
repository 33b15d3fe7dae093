#pragma once

#include <cstdint>
#include <string_view>

#include "engine/core/Core.h"
#include "engine/services/ServiceTask.h"

#include "engine/services/RemoteConfigService.h"

// The eight ad switches the facade reads before every gated request. They
// start with the scene's values and are overridden once per run by the
// remote configuration, fetched after an anonymous sign-in. When the service
// cannot be reached the scene values stay in force.
class RemoteConfigHandler : public gw::Behaviour {
    GW_COMPONENT(RemoteConfigHandler, gw::Behaviour)
public:
    static inline gw::Ref<RemoteConfigHandler> Instance;

    bool BannerAd = true;
    bool InterstitialAd = true;
    bool InterstitialAd_Short = true;
    bool RewardedAd = true;
    bool RewardedInterstitialAd = true;
    bool AppOpenAd = true;
    bool MRECAd = true;
    bool HeavyAds = true;
    bool isTestMode = false;
    bool isInitialized = false;

    // Nothing is sent about the player or the game.
    using userAttributes = gw::RemoteUserAttributes;
    using appAttributes = gw::RemoteAppAttributes;

    bool CanShowBannerAd() const { return BannerAd; }
    bool CanShowInterstitialAd_Short() const { return InterstitialAd_Short; }
    bool CanShowInterstitialAd() const { return InterstitialAd; }
    bool CanShowRewardedAd() const { return RewardedAd; }
    bool CanShowRewardedInterstitialAd() const { return RewardedInterstitialAd; }
    bool CanShowMRECAd() const { return MRECAd; }
    bool CanShowAppOpenAd() const { return AppOpenAd; }
    bool CanShowHeavyAds() const { return HeavyAds; }

    void Awake() override;
    void OnDestroy() override;

    void ApplyRemoteConfig(const gw::RemoteConfigResponse& response);
    bool LoadKeyValue(bool defaultVal, std::string_view keyName) const;

private:
    gw::Routine StartUp();
    // Each returns the task to wait for, or null to go on at once.
    gw::ServiceTaskPtr InitializeServices();
    gw::ServiceTaskPtr SignInAnonymously();
    gw::ServiceTaskPtr FetchConfigsAsync();

    uint64_t fetchSubscription_ = 0;
};
