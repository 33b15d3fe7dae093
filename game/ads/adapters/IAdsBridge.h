#pragma once

#include <functional>
#include <string>

#include "engine/ads/AdNetwork.h"
#include "game/ads/adapters/AdKeys.h"

// What the ad facade asks of an ad adapter. `point_name` names the placement
// and is accepted for reporting only.
class IAdsBridge {
public:
    using Action = std::function<void()>;
    using Failed = std::function<void(const std::string&)>;

    virtual ~IAdsBridge() = default;
    virtual void ShowAppOpen(AdKeys key) = 0;
    virtual void ShowInterstitial(AdKeys key, const std::string& point_name) = 0;
    virtual void ShowReward(AdKeys key, Action action, Failed failed, const std::string& point_name) = 0;
    virtual void ShowBanner(AdKeys key, gw::AdSize size) = 0;
    virtual void HideBanner(AdKeys key) = 0;
    virtual void HideAllBanner() = 0;
    virtual void ShowCustomAd(AdKeys key) = 0;
    virtual void HideCustomAd(AdKeys key) = 0;
    virtual void HideAllCustomAd() = 0;
};
