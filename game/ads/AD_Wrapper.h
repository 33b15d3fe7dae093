#pragma once

#include <functional>
#include <string>

#include "engine/ads/AdNetwork.h"
#include "engine/core/Core.h"

namespace gw {
class Text;
}

// The one door to the ad networks. Every gated request checks reachability,
// then its remote switch, and is dropped silently when either says no; the
// adapters decide whether an ad is actually shown.
class AD_Wrapper : public gw::Behaviour {
    GW_COMPONENT(AD_Wrapper, gw::Behaviour)
public:
    using Action = std::function<void()>;

    static inline gw::Ref<AD_Wrapper> instance;

    int interstitialCallCount = 0;
    bool isTestMode = false;
    gw::Ref<gw::Text> statusText;
    gw::Ref<gw::GameObject> FakeLoading;

    void Awake() override;

    void InitializeADS();
    void LoadFirebase();

    void ShowInterstitial();
    void ShowInterstitial_Short();
    void Interstitial_LowEnd();
    void ShowBanner(gw::AdPosition position, gw::AdSize size);
    void HideBanner();
    void ShowMREC(gw::AdPosition position, gw::AdSize size);
    void HideMREC();
    void DestryMREC();
    void ShowAppOpen();
    void ShowRewarded(Action actionOnCompleted);
    void ShowRewardedInterstitial(Action actionOnCompleted);
    void ShowStatus(const std::string& status);
    void ShowFakeLoading(bool InterShow);
};
