#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <glm/vec2.hpp>

namespace gw {

// The ad network the game's adapters sit on. A phone build wires it to the
// real SDK; the desktop serves house ads (HouseAdNetwork). Every callback and
// event is raised on the main thread, inside a frame.

struct AdError {
    int code = 0;
    std::string message;
    // Codes as the networks number them.
    static constexpr int kInternal = 0, kInvalidRequest = 1, kNetwork = 2, kNoFill = 3;
};

struct AdReward {
    std::string type = "coins";
    double amount = 1;
};

// What an impression earned; house ads earn nothing.
struct AdValue {
    std::string currencyCode = "USD";
    int64_t valueMicros = 0;
};

enum class AdFormat { AppOpen, Interstitial, Rewarded };

// Standard strip 320×50 or medium rectangle 300×250, in interface units.
enum class AdSize { Banner, MediumRectangle };
enum class AdPosition { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center };

enum class AppState { Background, Foreground };

glm::vec2 adSizeUnits(AdSize size);
const char* appStateName(AppState state);

// A loaded app-open, interstitial or rewarded ad. Shown at most once.
class FullScreenAd {
public:
    virtual ~FullScreenAd() = default;
    virtual AdFormat format() const = 0;
    virtual bool CanShowAd() const = 0;
    // A rewarded ad calls `onReward` when the user has earned it; other
    // formats ignore it. A failure to show raises OnAdFullScreenContentFailed.
    virtual void Show(std::function<void(AdReward)> onReward = {}) = 0;
    virtual void Destroy() = 0;
    // Names the network and the unit that filled the request.
    virtual std::string GetResponseInfo() const = 0;

    std::function<void()> OnAdFullScreenContentOpened;
    std::function<void()> OnAdFullScreenContentClosed;
    std::function<void(AdError)> OnAdFullScreenContentFailed;
    std::function<void()> OnAdImpressionRecorded;
    std::function<void()> OnAdClicked;
    std::function<void(AdValue)> OnAdPaid;
};

// A banner or medium rectangle placed on screen. It is shown once it loads.
class BannerView {
public:
    virtual ~BannerView() = default;
    virtual void LoadAd() = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    virtual void Destroy() = 0;
    virtual bool isLoaded() const = 0;
    virtual bool isShown() const = 0;
    virtual std::string GetResponseInfo() const = 0;

    std::function<void()> OnBannerAdLoaded;
    std::function<void(AdError)> OnBannerAdLoadFailed;
    std::function<void()> OnAdImpressionRecorded;
    std::function<void()> OnAdClicked;
    std::function<void(AdValue)> OnAdPaid;
};

class AdNetwork {
public:
    using FullScreenAdPtr = std::shared_ptr<FullScreenAd>;
    using LoadCallback = std::function<void(FullScreenAdPtr ad, std::optional<AdError> error)>;

    virtual ~AdNetwork() = default;

    // `onComplete` runs once the network is ready (a frame or more later).
    virtual void Initialize(std::function<void()> onComplete) = 0;
    virtual bool initialized() const = 0;
    // A phone SDK raises its events on its own threads unless told; ours are
    // always raised on the main thread, so the desktop only records the wish.
    virtual void RaiseAdEventsOnMainThread(bool on) { raiseOnMainThread_ = on; }
    // Exactly one of ad and error is given.
    virtual void Load(AdFormat format, const std::string& unitId, LoadCallback onLoaded) = 0;
    virtual std::shared_ptr<BannerView> CreateBannerView(const std::string& unitId, AdSize size, AdPosition position) = 0;

    // The app going to the background or coming back; one listener a caller.
    virtual int SubscribeAppState(std::function<void(AppState)> listener) = 0;
    virtual void UnsubscribeAppState(int subscription) = 0;

    // The network installed in the running engine, or null.
    static AdNetwork* current();
    // The installed network once it has been initialised, else null with a
    // log line naming `who`: ads wait for the consent step to start the SDK,
    // and a desktop build never starts it.
    static AdNetwork* started(const char* who);

protected:
    bool raiseOnMainThread_ = false;
};

}  // namespace gw
