/*
 * Serves ads without an outside SDK: each request is decided on the spot, and its result is posted
 * to a queue that the per-frame download step empties. Ad objects handed to callers point back to
 * the network and hold a weak token that expires with it, which the calls that need the network
 * check first. One full-screen ad at a time owns a shared page, where real time drives its
 * countdown, reward and close button. Banners build their own views on the same canvas. Ad
 * callbacks go through the queue, except clicks and rewards, which are called directly from the
 * button and the tick.
 */
#include "engine/ads/HouseAdNetwork.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteFactory.h"
#include "engine/ui/Text.h"

namespace gw {

glm::vec2 adSizeUnits(AdSize size) { return size == AdSize::Banner ? glm::vec2{320, 50} : glm::vec2{300, 250}; }

const char* appStateName(AppState state) { return state == AppState::Background ? "Background" : "Foreground"; }

AdNetwork* AdNetwork::current() { return Engine::currentSystem<AdNetwork>(); }

// A network that is not installed is logged as an error, one that has not been initialised only as
// a trace. The second state lasts until the task queued by Initialize has run.
AdNetwork* AdNetwork::started(const char* who) {
    AdNetwork* n = current();
    if (!n)
        Log::errorf("{}: no ad network is installed", who);
    else if (!n->initialized())
        Log::tracef("{}: the ad SDK has not started; no ad is requested", who);
    return n && n->initialized() ? n : nullptr;
}

namespace {

const char* kindName(HouseAdUnit::Kind k) {
    switch (k) {
        case HouseAdUnit::Kind::AppOpen: return "app-open";
        case HouseAdUnit::Kind::Interstitial: return "interstitial";
        case HouseAdUnit::Kind::Rewarded: return "rewarded";
        case HouseAdUnit::Kind::Banner: return "banner";
    }
    return "?";
}

// Translates the requested format into the unit's own kind, so that answer() can refuse a unit set
// up for another sort of ad.
HouseAdUnit::Kind kindOf(AdFormat f) {
    switch (f) {
        case AdFormat::AppOpen: return HouseAdUnit::Kind::AppOpen;
        case AdFormat::Interstitial: return HouseAdUnit::Kind::Interstitial;
        case AdFormat::Rewarded: return HouseAdUnit::Kind::Rewarded;
    }
    return HouseAdUnit::Kind::Interstitial;
}

// Anchor and pivot of a banner placed at `p`.
glm::vec2 anchorOf(AdPosition p) {
    // The same point serves as anchor and pivot, which keeps the banner inside the canvas: for
    // TopRight, {1, 1} puts the banner's top right corner on the canvas's top right corner.
    switch (p) {
        case AdPosition::Top: return {0.5f, 1};
        case AdPosition::Bottom: return {0.5f, 0};
        case AdPosition::TopLeft: return {0, 1};
        case AdPosition::TopRight: return {1, 1};
        case AdPosition::BottomLeft: return {0, 0};
        case AdPosition::BottomRight: return {1, 0};
        case AdPosition::Center: return {0.5f, 0.5f};
    }
    return {0.5f, 0};
}

// The anchor is a single point and also the pivot, so `size` is the full size and `position` is
// the offset from that point. The close button, for example, sits at {-20, -16} from the page's
// top right corner.
RectTransform* place(const std::string& name, GameObject* parent, glm::vec2 anchor, glm::vec2 position, glm::vec2 size) {
    RectTransform* rt = RectTransform::Create(name, parent);
    rt->anchorMin = rt->anchorMax = rt->pivot = anchor;
    rt->sizeDelta = size;
    rt->anchoredPosition(position);
    return rt;
}

Text* label(const std::string& name, GameObject* parent, const std::string& content, glm::vec2 anchor, glm::vec2 position,
            glm::vec2 size, int fontSize, Color color) {
    Text* t = place(name, parent, anchor, position, size)->gameObject()->AddComponent<Text>();
    t->text = content;
    t->fontSize = fontSize;
    t->color = color;
    t->alignment = TextAnchor::MiddleCenter;
    // Text lies over buttons here; as a raycast target it would take the tap meant for the button
    // beneath.
    t->raycastTarget = false;
    return t;
}

// A card for one of the publisher's games: its colours as a gradient, its
// title, and a "PLAY NOW" badge; laid out for a card of `size` units. A tap
// on it is the ad's click.
Text* buildCard(GameObject* card, const HouseGame& game, glm::vec2 size, std::function<void()> onClick) {
    // Only the 320×50 banner counts as a strip (320 > 150). The 300×250 rectangle (300 < 750) and
    // the 760×430 full-screen card (760 < 1290) get the stacked layout.
    const bool strip = size.x > size.y * 3;
    auto* bg = card->AddComponent<Image>();
    bg->sprite = SpriteFactory::gradientBar(int(size.x), int(size.y), game.bottom, game.top, true);
    auto* button = card->AddComponent<Button>();
    button->transition = Button::Transition::None;
    button->onClick.AddListener(std::move(onClick));
    // On the full-screen card the badge comes to 304×68.8 units and the title to size 55 (430 ×
    // 0.13, cut to a whole number).
    const glm::vec2 badge = strip ? glm::vec2{96, 30} : glm::vec2{size.x * 0.4f, size.y * 0.16f};
    const int titleSize = strip ? 20 : int(size.y * 0.13f);
    // In a 320 unit strip the title is 320 - 96 - 30 = 194 wide and runs from 10 to 204. The badge
    // starts at 320 - 10 - 96 = 214, which leaves a gap of 10.
    Text* title = strip ? label("HouseAdTitle", card, game.title, {0, 0.5f}, {10, 0}, {size.x - badge.x - 30, size.y}, titleSize,
                                Color::white())
                        : label("HouseAdTitle", card, game.title, {0.5f, 0.62f}, {0, 0}, {size.x * 0.9f, size.y * 0.3f},
                                titleSize, Color::white());
    // The best fit is capped at titleSize, so a long title may shrink but a short one does not
    // outgrow the layout.
    title->resizeTextForBestFit = true;
    title->resizeTextMaxSize = titleSize;
    const glm::vec2 at = strip ? glm::vec2{1, 0.5f} : glm::vec2{0.5f, 0.12f};
    RectTransform* b = place("HouseAdPlayNow", card, at, strip ? glm::vec2{-10, 0} : glm::vec2{0, 0}, badge);
    auto* bi = b->gameObject()->AddComponent<Image>();
    bi->sprite = SpriteFactory::roundedRect(96, 48, 14, Color(1, 0.78f, 0.15f, 1));
    bi->type = Image::Type::Sliced;
    // Lets a tap on the badge reach the card's own button, which carries the click handler.
    bi->raycastTarget = false;
    label("HouseAdPlayNowText", b->gameObject(), "PLAY NOW", {0.5f, 0.5f}, {0, 0}, badge, int(badge.y * 0.55f),
          Color(0.15f, 0.08f, 0, 1));
    return title;
}

}  // namespace

// An ad on screen counts an impression, and pays its (nil) value.
template <class Ad>
void HouseAdNetwork::impression(Ad& ad) {
    // The weak pointer means a queued impression does not keep the ad alive; if the ad is gone by
    // then, neither event is raised. Handlers are looked up when the task runs, so one assigned
    // just after the ad is shown is still called.
    post(0, [weak = std::weak_ptr<Ad>(ad.shared_from_this())] {
        auto a = weak.lock();
        if (a && a->OnAdImpressionRecorded) a->OnAdImpressionRecorded();
        if (a && a->OnAdPaid) a->OnAdPaid(AdValue{});
    });
}

// A loaded full-screen house ad.
class HouseAdNetwork::FullScreen : public FullScreenAd, public std::enable_shared_from_this<FullScreen> {
public:
    FullScreen(HouseAdNetwork& net, AdFormat format, std::string unitId, const HouseGame& game)
        : net_(&net), alive_(net.alive_), format_(format), unitId_(std::move(unitId)), game_(game) {}

    AdFormat format() const override { return format_; }
    // Speaks for this ad alone. Another ad on screen is not considered here; Show refuses in that
    // case.
    bool CanShowAd() const override { return !shown_ && !destroyed_ && !alive_.expired(); }
    // Once the network is gone there is no queue to report through, so the call returns without an
    // event. A refusal because another ad is showing leaves shown_ false, and this ad can be tried
    // again later.
    void Show(std::function<void(AdReward)> onReward) override {
        if (alive_.expired()) return;
        std::string why;
        if (destroyed_) why = "The ad has been destroyed.";
        else if (shown_) why = "The ad has already been shown.";
        else if (net_->showing_) why = "Another full-screen ad is showing.";
        if (!why.empty()) {
            auto self = shared_from_this();
            // Posted so that the handler does not run inside the caller's Show. The strong pointer
            // keeps the ad alive until the failure is delivered.
            net_->post(0, [self, why] {
                if (self->OnAdFullScreenContentFailed) self->OnAdFullScreenContentFailed(AdError{AdError::kInternal, why});
            });
            return;
        }
        shown_ = true;
        onReward_ = std::move(onReward);
        net_->beginShow(shared_from_this());
    }
    void Destroy() override {
        destroyed_ = true;
        // Takes the page down if this ad is the one on it. Passing false means no closed event
        // follows.
        if (!alive_.expired() && net_->showing_.get() == this) net_->endShow(false);
    }
    std::string GetResponseInfo() const override {
        return fmt::format("HouseAds network, unit \"{}\", creative \"{}\"", unitId_, game_.title);
    }

    const HouseGame& game() const { return game_; }
    // Set by tickShowing before it calls onReward_, so that one showing pays at most once.
    bool earned = false;
    std::function<void(AdReward)> onReward_;

private:
    HouseAdNetwork* net_;
    // Expires when the network is destroyed. Check it before using net_, since callers may hold
    // the ad longer than the network lives.
    std::weak_ptr<bool> alive_;
    AdFormat format_;
    std::string unitId_;
    HouseGame game_;
    bool shown_ = false, destroyed_ = false;
};

// A banner view: its object on the house canvas, shown once loaded.
class HouseAdNetwork::Banner : public BannerView, public std::enable_shared_from_this<Banner> {
public:
    Banner(HouseAdNetwork& net, std::string unitId, AdSize size, AdPosition position)
        : net_(&net), alive_(net.alive_), unitId_(std::move(unitId)), size_(size), position_(position) {}
    // Dropping the last pointer to a banner also takes it off the screen. This needs no network,
    // so it does not look at alive_.
    ~Banner() override { removeView(); }

    // The outcome is settled now and delivered after the unit's latency. The queued task holds the
    // banner, which therefore lives at least until its answer comes.
    void LoadAd() override {
        if (alive_.expired() || destroyed_) return;
        double latency = 0;
        Answer a = net_->answer(unitId_, HouseAdUnit::Kind::Banner, latency);
        auto self = shared_from_this();
        // Copied because the task runs later. On an error a.game is null and an empty game stands
        // in; the task returns on the error before using it.
        const HouseGame game = a.game ? *a.game : HouseGame{};
        net_->post(latency, [self, error = a.error, game] {
            // Destroy may have been called during the wait; then neither the loaded nor the failed
            // event is raised.
            if (self->destroyed_) return;
            if (error) {
                if (self->OnBannerAdLoadFailed) self->OnBannerAdLoadFailed(*error);
                return;
            }
            // Built before the event, so that a handler which calls Hide acts on the new view.
            self->build(game);
            if (self->OnBannerAdLoaded) self->OnBannerAdLoaded();
        });
    }
    // Has no effect before a load has finished or after Destroy, as shown_ then stays false.
    void Show() override {
        shown_ = loaded_ && !destroyed_;
        SetActive(view_, shown_);
    }
    void Hide() override {
        shown_ = false;
        SetActive(view_, false);
    }
    void Destroy() override {
        destroyed_ = true;
        loaded_ = shown_ = false;
        removeView();
    }
    bool isLoaded() const override { return loaded_; }
    bool isShown() const override { return shown_; }
    std::string GetResponseInfo() const override {
        return loaded_ ? fmt::format("HouseAds network, unit \"{}\", creative \"{}\"", unitId_, title_) : std::string();
    }
    GameObject* view() const { return view_.get(); }

private:
    void build(const HouseGame& game) {
        // A repeated load replaces the earlier view instead of stacking a second one on it.
        removeView();
        GameObject* canvas = net_->canvas_.get();
        if (!canvas) return;
        const glm::vec2 anchor = anchorOf(position_);
        RectTransform* rt = place(size_ == AdSize::Banner ? "HouseAdBanner" : "HouseAdMrec", canvas, anchor, {0, 0}, adSizeUnits(size_));
        // Banners stay under a full-screen ad.
        rt->SetSiblingIndex(0);
        // The view's button keeps this handler. A strong pointer in it would keep the banner alive
        // as long as the view exists, and the destructor that removes the view would never run.
        std::weak_ptr<Banner> weak = weak_from_this();
        buildCard(rt->gameObject(), game, adSizeUnits(size_), [weak] {
            if (auto self = weak.lock(); self && self->OnAdClicked) self->OnAdClicked();
        });
        view_ = rt->gameObject();
        title_ = game.title;
        // Loading puts the banner on screen by itself; no call to Show is needed.
        loaded_ = shown_ = true;
        net_->impression(*this);
    }
    void removeView() {
        if (GameObject* v = view_.get()) Object::Destroy(v);
        // Cleared so that a second call, such as the destructor's after Destroy, finds nothing to
        // destroy.
        view_ = {};
    }

    HouseAdNetwork* net_;
    std::weak_ptr<bool> alive_;
    std::string unitId_;
    AdSize size_;
    AdPosition position_;
    Ref<GameObject> view_;
    std::string title_;
    bool loaded_ = false, shown_ = false, destroyed_ = false;
};

// Forwards the window's focus and minimising to the network.
class HouseAdAppWatcher : public Behaviour {
    GW_COMPONENT(HouseAdAppWatcher, Behaviour)
public:
    void OnApplicationPause(bool paused) override {
        // The network is looked up at each event and not stored, so an event that comes when none
        // is installed is dropped.
        if (auto* n = Engine::currentSystem<HouseAdNetwork>()) n->applicationPaused(paused);
    }
    void OnApplicationFocus(bool focused) override {
        if (auto* n = Engine::currentSystem<HouseAdNetwork>()) n->applicationFocused(focused);
    }
};

HouseAdNetwork::HouseAdNetwork(HouseAdConfig config) : config_(std::move(config)) {
    // answer() picks a random entry of this list, so it must hold at least one game.
    if (config_.games.empty()) config_.games.push_back({"Gravewake", {0.5f, 0.1f, 0.1f, 1}, {0.1f, 0.05f, 0.05f, 1}});
    buildCanvas();
}

// Expires the token held by ads and banners before the members are torn down. From here on Show
// and LoadAd return at once and CanShowAd is false.
HouseAdNetwork::~HouseAdNetwork() { alive_.reset(); }

double HouseAdNetwork::now() const { return Time::realtimeExact(); }

// Only queues: even with no delay, fn waits for a later pass of completeDownloads. A negative
// delay counts as zero, and seq_ records the posting order for tasks due at the same time.
void HouseAdNetwork::post(double delay, std::function<void()> fn) {
    queue_.push_back({now() + std::max(0.0, delay), seq_++, std::move(fn)});
}

void HouseAdNetwork::completeDownloads() {
    // Take out what is due first: callbacks may post more (a reload on close).
    const double t = now();
    std::vector<Pending> due;
    for (auto it = queue_.begin(); it != queue_.end();) {
        if (it->due <= t) {
            due.push_back(std::move(*it));
            it = queue_.erase(it);
        } else {
            ++it;
        }
    }
    // The queue is in posting order, not in order of time. A load posted at 10.0 with latency 0.5
    // is due at 10.5, after an event posted at 10.2. Equal times fall back to the order of
    // posting.
    std::sort(due.begin(), due.end(), [](const Pending& a, const Pending& b) { return a.due != b.due ? a.due < b.due : a.seq < b.seq; });
    // Whatever these callbacks post goes into queue_ and waits for the next pass, so a callback
    // that keeps posting cannot hold up the frame.
    for (Pending& p : due) p.fn();
    tickShowing();
}

void HouseAdNetwork::Initialize(std::function<void()> onComplete) {
    post(0, [this, onComplete = std::move(onComplete)] {
        // Set before onComplete runs, so that ads may be requested from inside it.
        initialized_ = true;
        Log::info("House ad network initialised.");
        if (onComplete) onComplete();
    });
}

HouseAdNetwork::Answer HouseAdNetwork::answer(const std::string& unitId, HouseAdUnit::Kind kind, double& latency) {
    latency = 0;
    // Requests that are malformed or name the wrong unit are answered with no latency. They do not
    // count as loads and do not use up failNext_.
    if (unitId.empty()) return {AdError{AdError::kInvalidRequest, "The ad unit id is empty."}};
    auto unit = std::find_if(config_.units.begin(), config_.units.end(), [&](const HouseAdUnit& u) { return u.id == unitId; });
    if (unit == config_.units.end()) return {AdError{AdError::kInvalidRequest, fmt::format("No ad unit \"{}\".", unitId)}};
    if (unit->kind != kind)
        return {AdError{AdError::kInvalidRequest,
                        fmt::format("The ad unit \"{}\" serves {} ads, not {} ads.", unitId, kindName(unit->kind), kindName(kind))}};
    latency = unit->latency;
    // n is the number of earlier loads of this unit. With failFirst = 2, the loads with n = 0 and
    // 1 fail and the third goes on to the fill check.
    const int n = loads_[unitId]++;
    if (failNext_ || n < unit->failFirst) {
        // The flag serves one request, whichever unit it is for, and is spent even if failFirst
        // would have failed that load anyway.
        failNext_ = false;
        return {AdError{AdError::kNetwork, "Network error."}};
    }
    // A negative override means none is set; zero is a real override that leaves every unit
    // unfilled.
    const float fill = fillOverride_ >= 0 ? fillOverride_ : unit->fill;
    // Random is drawn only for a fill strictly between 0 and 1. Certain outcomes leave the seeded
    // sequence where it was, so adding a draw here would change later results.
    const bool filled = fill >= 1 || (fill > 0 && Random::value() < fill);
    if (!filled) return {AdError{AdError::kNoFill, "No fill."}};
    const auto& games = config_.games;
    // Points into config_.games, so callers copy the game before they return. The index relies on
    // Range leaving out its upper bound: 3 games give 0 to 2.
    return {std::nullopt, &games[size_t(Random::Range(0, int(games.size())))]};
}

void HouseAdNetwork::Load(AdFormat format, const std::string& unitId, LoadCallback onLoaded) {
    double latency = 0;
    Answer a = answer(unitId, kindOf(format), latency);
    FullScreenAdPtr ad;
    // Made now but handed over only after the latency. On an error it stays null, which gives the
    // callback exactly one of the two.
    if (!a.error) ad = std::make_shared<FullScreen>(*this, format, unitId, *a.game);
    post(latency, [ad, error = a.error, onLoaded = std::move(onLoaded)] {
        if (onLoaded) onLoaded(ad, error);
    });
}

// The unit id is not checked here; a wrong one shows up as a failed LoadAd.
std::shared_ptr<BannerView> HouseAdNetwork::CreateBannerView(const std::string& unitId, AdSize size, AdPosition position) {
    return std::make_shared<Banner>(*this, unitId, size, position);
}

// Ids count up from 1 and are not reused, so an old id cannot remove a newer listener. The
// listener hears changes only, not the state at the time it subscribes.
int HouseAdNetwork::SubscribeAppState(std::function<void(AppState)> listener) {
    appListeners_[nextSubscription_] = std::move(listener);
    return nextSubscription_++;
}

void HouseAdNetwork::UnsubscribeAppState(int subscription) { appListeners_.erase(subscription); }

void HouseAdNetwork::applicationPaused(bool paused) {
    paused_ = paused;
    updateAppState();
}

void HouseAdNetwork::applicationFocused(bool focused) {
    focused_ = focused;
    updateAppState();
}

// Losing focus and minimising come together; the listeners hear one change.
void HouseAdNetwork::updateAppState() {
    // Foreground needs both focus and a window that is not minimised. If focus goes first and the
    // pause follows, the second call finds the state already Background and stops at the next
    // line; coming back, only the later of the two signals brings Foreground.
    const AppState state = paused_ || !focused_ ? AppState::Background : AppState::Foreground;
    if (state == appState_) return;
    appState_ = state;
    Log::infof("App state: {}", appStateName(state));
    // The state is captured, so two quick changes are both delivered, in order.
    post(0, [this, state] {
        // The loop runs over a copy, so a listener removed by an earlier one in this round is
        // still called once more.
        auto listeners = appListeners_;  // a listener may unsubscribe
        for (auto& [id, fn] : listeners)
            if (fn) fn(state);
    });
}

void HouseAdNetwork::buildCanvas() {
    RectTransform* root = RectTransform::Create("HouseAdCanvas");
    GameObject* go = root->gameObject();
    go->AddComponent<Canvas>()->sortingOrder = kCanvasOrder;
    go->AddComponent<CanvasScaler>();
    go->AddComponent<GraphicRaycaster>();
    go->AddComponent<HouseAdAppWatcher>();
    // Keeps the canvas, and the watcher on it, through scene changes.
    Object::DontDestroyOnLoad(go);
    canvas_ = go;

    // The full-screen page covers everything and takes every touch, so
    // nothing reaches the game underneath while an ad shows.
    RectTransform* page = RectTransform::Create("HouseAdFullScreen", go);
    page->stretchToParent();
    page->gameObject()->AddComponent<Image>()->color = Color(0.04f, 0.04f, 0.06f, 0.96f);
    fullScreen_ = page->gameObject();
    label("HouseAdLabel", page->gameObject(), "Ad", {0, 1}, {20, -16}, {60, 36}, 26, Color(1, 0.85f, 0.3f, 1));
    // The close button covers 20 to 84 units from the right edge. The countdown ends at 110, which
    // leaves 26 between them.
    countdown_ = label("HouseAdCountdown", page->gameObject(), "", {1, 1}, {-110, -20}, {420, 44}, 28, Color::white());
    countdown_->alignment = TextAnchor::MiddleRight;
    RectTransform* close = place("HouseAdClose", page->gameObject(), {1, 1}, {-20, -16}, {64, 64});
    auto* ci = close->gameObject()->AddComponent<Image>();
    ci->sprite = SpriteFactory::circle(64, Color(0.9f, 0.9f, 0.9f, 1));
    auto* button = close->gameObject()->AddComponent<Button>();
    button->targetGraphic = Ref<Graphic>(ci);
    // The one path that ends a showing as closed by the user, and so the one that leads to the
    // closed event.
    button->onClick.AddListener([this] { endShow(true); });
    label("HouseAdCloseText", close->gameObject(), "X", {0.5f, 0.5f}, {0, 0}, {64, 64}, 34, Color(0.1f, 0.1f, 0.1f, 1));
    closeButton_ = close->gameObject();
    page->gameObject()->SetActive(false);
}

void HouseAdNetwork::beginShow(const std::shared_ptr<FullScreen>& ad) {
    GameObject* page = fullScreen_.get();
    if (!page) return;
    // The network now shares ownership, so the ad lives through its showing even if the caller
    // drops its pointer.
    showing_ = ad;
    showStarted_ = now();
    // The card of the last showing stays on the hidden page until here; endShow does not remove
    // it.
    if (GameObject* old = card_.get()) Object::Destroy(old);
    RectTransform* card = place("HouseAdCard", page, {0.5f, 0.5f}, {0, -10}, {760, 430});
    card->SetSiblingIndex(1);  // above the backdrop, under the countdown and the close button
    card_ = card->gameObject();
    // The card outlasts the showing, so a strong pointer in its click handler would hold a
    // finished ad in memory until the next one.
    std::weak_ptr<FullScreen> weak = ad;
    title_ = buildCard(card->gameObject(), ad->game(), {760, 430}, [weak] {
        if (auto a = weak.lock(); a && a->OnAdClicked) a->OnAdClicked();
    });
    page->SetActive(true);
    // Sets the text and the close button for this ad at once; otherwise the page would open with
    // what the previous ad left.
    tickShowing();
    // Posted before the impression, so the opened event comes first.
    post(0, [ad] {
        if (ad->OnAdFullScreenContentOpened) ad->OnAdFullScreenContentOpened();
    });
    impression(*ad);
}

void HouseAdNetwork::endShow(bool closedByUser) {
    // Taken out first, so showing_ is already empty when the closed handler runs and that handler
    // may show another ad. The local pointer keeps the ad alive until this function returns.
    std::shared_ptr<FullScreen> ad = std::move(showing_);
    showing_.reset();
    SetActive(fullScreen_, false);
    if (!ad || !closedByUser) return;
    post(0, [ad] {
        if (ad->OnAdFullScreenContentClosed) ad->OnAdFullScreenContentClosed();
    });
}

// The countdown, the close button's appearance and the reward, by real time.
void HouseAdNetwork::tickShowing() {
    // Held here: the reward's callback may close or replace the ad.
    const std::shared_ptr<FullScreen> ad = showing_;
    if (!ad) return;
    const double elapsed = now() - showStarted_;
    std::string line;
    bool closable = true;
    switch (ad->format()) {
        case AdFormat::Interstitial:
            closable = elapsed >= kInterstitialCloseAfter;
            // Rounded up so that the text does not reach 0 while closing is still barred: 3.2
            // seconds in, 1.8 remain and it reads "Close in 2".
            if (!closable) line = fmt::format("Close in {}", int(std::ceil(kInterstitialCloseAfter - elapsed)));
            break;
        case AdFormat::Rewarded:
            // A rewarded ad can be closed from the start. Closing it before kRewardedLength
            // empties showing_, so this point is not reached and no reward is paid.
            if (elapsed >= kRewardedLength && !ad->earned) {
                ad->earned = true;
                if (ad->onReward_) ad->onReward_(AdReward{});
                // The callback ended this showing or began another; going on would write this ad's
                // text over the page.
                if (showing_ != ad) return;
            }
            line = ad->earned ? "Reward earned" : fmt::format("Reward in {}", int(std::ceil(kRewardedLength - elapsed)));
            break;
        case AdFormat::AppOpen: line = "Continue to the game"; break;
    }
    if (Text* t = countdown_.get()) t->text = line;
    SetActive(closeButton_, closable);
}

GameObject* HouseAdNetwork::closeButton() const {
    GameObject* b = closeButton_.get();
    // An interstitial gives null until its closing time has passed, as its button is inactive
    // until then.
    return showing_ && b && b->activeInHierarchy() ? b : nullptr;
}

}  // namespace gw
