#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/ads/AdNetwork.h"
#include "engine/core/Color.h"
#include "engine/core/EngineSystem.h"
#include "engine/core/Ref.h"

namespace gw {

class GameObject;
class Text;

// One ad unit as the house network serves it.
struct HouseAdUnit {
    enum class Kind { AppOpen, Interstitial, Rewarded, Banner };
    std::string id;
    Kind kind = Kind::Interstitial;
    float fill = 1;        // chance 0..1 that a request is filled
    float latency = 0.5f;  // seconds of real time until the answer
    int failFirst = 0;     // the first this many loads fail with a network error
};

// A game of the publisher's that the creatives advertise.
struct HouseGame {
    std::string title;
    Color top{0.2f, 0.4f, 0.9f, 1};
    Color bottom{0.1f, 0.1f, 0.3f, 1};
};

struct HouseAdConfig {
    std::vector<HouseAdUnit> units;
    std::vector<HouseGame> games;
};

// The desktop's ad network: house ads the game draws itself on a top-most
// canvas, answered after each unit's latency with its fill rate, drawn with
// the engine's seeded Random. Answers and events wait in a queue worked off
// at the frame's download step, so every callback runs on the main thread.
// Time here is real time: a full-screen ad runs while the game is paused.
class HouseAdNetwork : public EngineSystem, public AdNetwork {
public:
    static constexpr double kInterstitialCloseAfter = 5;
    static constexpr double kRewardedLength = 15;
    static constexpr int kCanvasOrder = 30000;

    explicit HouseAdNetwork(HouseAdConfig config);
    ~HouseAdNetwork() override;

    const char* systemName() const override { return "ads"; }
    void completeDownloads() override;

    void Initialize(std::function<void()> onComplete) override;
    bool initialized() const override { return initialized_; }
    void Load(AdFormat format, const std::string& unitId, LoadCallback onLoaded) override;
    std::shared_ptr<BannerView> CreateBannerView(const std::string& unitId, AdSize size, AdPosition position) override;
    int SubscribeAppState(std::function<void(AppState)> listener) override;
    void UnsubscribeAppState(int subscription) override;

    // QA and scenario controls.
    void failNextLoad() { failNext_ = true; }
    void fillEveryUnit(float fill) { fillOverride_ = fill; }
    // The close button of the showing full-screen ad, when it can be pressed.
    GameObject* closeButton() const;
    bool fullScreenShowing() const { return showing_ != nullptr; }

    // Told by the canvas's watcher of the window's focus and minimising.
    void applicationPaused(bool paused);
    void applicationFocused(bool focused);

    class FullScreen;
    class Banner;

private:
    friend class FullScreen;
    friend class Banner;
    struct Pending {
        double due;
        uint64_t seq;
        std::function<void()> fn;
    };
    struct Answer {
        std::optional<AdError> error;
        const HouseGame* game = nullptr;
    };

    void post(double delay, std::function<void()> fn);
    double now() const;
    // Decides now (so the seeded draws follow the order of requests) what a
    // load of `unitId` for `kind` will get; `latency` is when.
    Answer answer(const std::string& unitId, HouseAdUnit::Kind kind, double& latency);
    void buildCanvas();
    void beginShow(const std::shared_ptr<FullScreen>& ad);
    void endShow(bool closedByUser);
    void tickShowing();
    void updateAppState();
    template <class Ad>
    void impression(Ad& ad);

    HouseAdConfig config_;
    std::map<std::string, int> loads_;  // per unit, for failFirst
    std::vector<Pending> queue_;
    uint64_t seq_ = 0;
    bool initialized_ = false;
    bool failNext_ = false;
    float fillOverride_ = -1;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);

    Ref<GameObject> canvas_, fullScreen_, closeButton_, card_;
    Ref<Text> title_, countdown_;
    std::shared_ptr<FullScreen> showing_;
    double showStarted_ = 0;

    std::map<int, std::function<void(AppState)>> appListeners_;
    int nextSubscription_ = 1;
    bool paused_ = false, focused_ = true;
    AppState appState_ = AppState::Foreground;
};

}  // namespace gw
