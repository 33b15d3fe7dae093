/*
 * Plays the game's side of the house ad network: it asks for ads, shows them, taps them and
 * listens to their callbacks. A load returns at once and is answered in a later frame, after the
 * unit's latency, with either an ad or an error. A full-screen ad then goes from `Show` through
 * opening and impression to a tap on its close button, while a banner appears by itself once
 * loaded. Time passes only as the tests step the engine, so moments just before and after a limit
 * can be checked exactly.
 */
#include <gtest/gtest.h>

#include <thread>

#include "engine/ads/HouseAdNetwork.h"
#include "engine/core/Core.h"
#include "engine/core/Random.h"
#include "engine/device/Screen.h"
#include "engine/input/Input.h"
#include "engine/render/EventTranslator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"

using namespace gw;

namespace {

HouseAdConfig config() {
    using K = HouseAdUnit::Kind;
    HouseAdConfig c;
    // A unit is its id, its kind, the share of loads it fills, the seconds until it answers and
    // how many of its first loads fail. "flaky" therefore fails once and then fills, "empty" never
    // fills, and "half" answers without latency.
    c.units = {{"inter", K::Interstitial, 1, 0.8f, 0},  {"reward", K::Rewarded, 1, 1, 0}, {"open", K::AppOpen, 1, 0.5f, 0},
               {"banner", K::Banner, 1, 0.5f, 0},      {"empty", K::Interstitial, 0, 0.3f, 0},
               {"flaky", K::Interstitial, 1, 0.3f, 1}, {"half", K::Interstitial, 0.5f, 0, 0}};
    c.games = {{"Tidebreaker"}, {"Lantern Keep"}};
    return c;
}

// What one load got.
struct Result {
    bool answered = false;
    AdNetwork::FullScreenAdPtr ad;
    std::optional<AdError> error;
};

// The network in a running engine with input and the interface, on a
// 1280×720 screen, and a game button under it covering the screen.
struct HouseAdTest : testing::Test {
    HouseAdTest() {
        Screen::setSize(1280, 720);
        Input::reset();
        // Partial fill draws from this generator, so a fixed seed gives the same answers on each
        // run.
        Random::InitState(11);
        engine.addSystem<InputSystem>();
        ui = engine.addSystem<UISystem>();
        net = engine.addSystem<HouseAdNetwork>(config());
        RectTransform* canvas = RectTransform::Create("GameCanvas");
        canvas->gameObject()->AddComponent<Canvas>();
        canvas->gameObject()->AddComponent<CanvasScaler>();
        canvas->gameObject()->AddComponent<GraphicRaycaster>();
        RectTransform* b = RectTransform::Create("GameButton", canvas->gameObject());
        // Covering the whole screen, the button counts any tap that an ad lets through, wherever
        // it lands.
        b->stretchToParent();
        b->gameObject()->AddComponent<Image>();
        b->gameObject()->AddComponent<Button>()->onClick.AddListener([this] { ++gameClicks; });
        engine.frame();
    }
    ~HouseAdTest() override { Input::reset(); }

    // Returns before there is an answer; the caller has to step the engine and then read the
    // result. The callback shares ownership of it, so an answer that comes late still has
    // somewhere to go.
    std::shared_ptr<Result> load(AdFormat f, const std::string& unit) {
        auto r = std::make_shared<Result>();
        AdNetwork::current()->Load(f, unit, [r](AdNetwork::FullScreenAdPtr ad, std::optional<AdError> e) {
            EXPECT_FALSE(r->answered) << "answered twice";
            *r = {true, std::move(ad), std::move(e)};
        });
        return r;
    }
    AdNetwork::FullScreenAdPtr loaded(AdFormat f, const std::string& unit) {
        auto r = load(f, unit);
        // Just longer than the slowest unit's latency of 1 s.
        engine.runFor(1.1);
        EXPECT_TRUE(r->ad) << unit;
        return r->ad;
    }
    // Press and release get a frame each, because a click is made of both and the interface has to
    // see them one after the other.
    void tap(glm::vec2 p) {
        Input::injectTouchDown(0, p);
        engine.frame();
        Input::injectTouchUp(0, p);
        engine.frame();
    }
    void tapClose() { tap(closeRect()->screenCenter()); }
    // The `true` lets the search find inactive objects, which the button is while it may not be
    // used. The result is used unchecked, here and in the next three helpers, so the object has to
    // exist.
    RectTransform* closeRect() { return GameObject::Find("HouseAdClose", true)->GetComponent<RectTransform>(); }
    bool closeShown() { return GameObject::Find("HouseAdClose", true)->activeInHierarchy(); }
    std::string countdown() { return GameObject::Find("HouseAdCountdown", true)->GetComponent<Text>()->text; }
    bool pageShown() { return GameObject::Find("HouseAdFullScreen", true)->activeInHierarchy(); }

    Engine engine;
    UISystem* ui = nullptr;
    HouseAdNetwork* net = nullptr;
    int gameClicks = 0;
};

TEST_F(HouseAdTest, loads_answer_after_the_units_latency_and_fail_with_the_errors_a_network_gives) {
    struct Case {
        const char* what;
        AdFormat format;
        std::string unit;
        std::function<void(HouseAdNetwork&)> before;
        int code;  // -1: an ad
        double latency;
    } cases[] = {
        {"filled interstitial", AdFormat::Interstitial, "inter", {}, -1, 0.8},
        {"filled rewarded", AdFormat::Rewarded, "reward", {}, -1, 1},
        {"filled app-open", AdFormat::AppOpen, "open", {}, -1, 0.5},
        {"fill 0", AdFormat::Interstitial, "empty", {}, AdError::kNoFill, 0.3},
        {"every unit at fill 0", AdFormat::Interstitial, "inter", [](HouseAdNetwork& n) { n.fillEveryUnit(0); }, AdError::kNoFill, 0.8},
        {"failing next load", AdFormat::Rewarded, "reward", [](HouseAdNetwork& n) { n.failNextLoad(); }, AdError::kNetwork, 1},
        {"failing first load", AdFormat::Interstitial, "flaky", {}, AdError::kNetwork, 0.3},
        {"unknown unit", AdFormat::Interstitial, "nope", {}, AdError::kInvalidRequest, 0},
        {"empty unit id", AdFormat::Rewarded, "", {}, AdError::kInvalidRequest, 0},
        {"unit of another format", AdFormat::Interstitial, "reward", {}, AdError::kInvalidRequest, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A negative value gives each unit its own fill back. Without this, the case that sets 0
        // would make the cases after it fail too.
        net->fillEveryUnit(-1);
        if (c.before) c.before(*net);
        auto r = load(c.format, c.unit);
        if (c.latency > 0) {
            // Checks on both sides of the latency: a unit with 0.8 s is still silent at 0.75 s and
            // has answered by 0.85 s. Requests that are invalid do not wait and skip the first
            // check.
            engine.runFor(c.latency - 0.05);
            EXPECT_FALSE(r->answered);
        }
        engine.runFor(0.1);
        ASSERT_TRUE(r->answered);
        // An answer carries an ad or an error, never both and never neither.
        EXPECT_EQ(r->ad == nullptr, r->error.has_value());
        if (c.code < 0) {
            ASSERT_TRUE(r->ad);
            EXPECT_TRUE(r->ad->CanShowAd());
            EXPECT_NE(r->ad->GetResponseInfo().find("\"" + c.unit + "\""), std::string::npos) << r->ad->GetResponseInfo();
        } else {
            ASSERT_TRUE(r->error);
            EXPECT_EQ(r->error->code, c.code) << r->error->message;
            EXPECT_FALSE(r->error->message.empty());
        }
    }
    // Each failure is one load: the next ones are filled.
    EXPECT_TRUE(loaded(AdFormat::Interstitial, "flaky"));
    EXPECT_TRUE(loaded(AdFormat::Rewarded, "reward"));
}

TEST_F(HouseAdTest, partial_fill_follows_the_seeded_generator) {
    auto draws = [&] {
        // Reseeding at the start of each round is what makes the two rounds comparable. The unit
        // has no latency, so one frame per load is enough to get its answer.
        Random::InitState(5);
        std::vector<bool> filled;
        for (int i = 0; i < 24; ++i) {
            auto r = load(AdFormat::Interstitial, "half");
            engine.frame();
            filled.push_back(r->ad != nullptr);
        }
        return filled;
    };
    const std::vector<bool> first = draws();
    EXPECT_EQ(draws(), first);
    // Both outcomes have to turn up among the 24 loads, or the fill would not be partial. The seed
    // is fixed, so this cannot fail by chance.
    EXPECT_NE(std::count(first.begin(), first.end(), true), 0);
    EXPECT_NE(std::count(first.begin(), first.end(), false), 0);
}

TEST_F(HouseAdTest, an_interstitial_can_be_closed_after_five_seconds_and_blocks_the_game_while_it_shows) {
    auto ad = loaded(AdFormat::Interstitial, "inter");
    // The game stands still from here on, yet the ad's countdown has to go on. The ad is loaded
    // first, with time running.
    Time::timeScale(0);
    int opened = 0, closed = 0, failed = 0, impressions = 0, clicks = 0;
    std::optional<AdValue> paid;
    ad->OnAdFullScreenContentOpened = [&] { ++opened; };
    ad->OnAdImpressionRecorded = [&] { ++impressions; };
    ad->OnAdClicked = [&] { ++clicks; };
    ad->OnAdPaid = [&](AdValue v) { paid = v; };
    ad->OnAdFullScreenContentClosed = [&] { ++closed; };
    ad->OnAdFullScreenContentFailed = [&](AdError) { ++failed; };
    ad->Show();
    engine.frame();
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(impressions, 1);
    ASSERT_TRUE(paid);
    // A house ad earns nothing, but the paid event is still sent, with a value of zero.
    EXPECT_EQ(paid->valueMicros, 0);
    EXPECT_TRUE(pageShown());
    EXPECT_EQ(countdown(), "Close in 5");
    EXPECT_FALSE(closeShown());
    // The network offers no close button as long as the ad may not be closed.
    EXPECT_EQ(net->closeButton(), nullptr);

    // Touches meant for the game land on the ad, on its card or beside it.
    tap({640, 360});
    tap({60, 60});
    EXPECT_EQ(gameClicks, 0);
    EXPECT_EQ(clicks, 1);  // the card
    // Read while the button is hidden, so the tap below hits the very place where it will appear
    // and shows that it does nothing early.
    const glm::vec2 closeAt = closeRect()->screenCenter();
    // At 60 frames a second the opening frame and the two taps have used 0.08 s, so this ends at
    // about 4.88 s. The early tap brings it to 4.92 s and the next wait to 5.12 s, just past the
    // five seconds.
    engine.runFor(4.8);
    EXPECT_FALSE(closeShown());
    tap(closeAt);
    EXPECT_EQ(closed, 0);
    engine.runFor(0.2);
    EXPECT_TRUE(closeShown());
    EXPECT_EQ(countdown(), "");
    tapClose();
    engine.frame();
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(pageShown());
    // The same spot that the ad covered before now reaches the game button.
    tap({60, 60});
    EXPECT_EQ(gameClicks, 1);

    // Shown once only.
    EXPECT_FALSE(ad->CanShowAd());
    // A second `Show` ends in the failure callback and opens nothing.
    ad->Show();
    engine.frame();
    EXPECT_EQ(failed, 1);
    EXPECT_FALSE(pageShown());
    EXPECT_EQ(opened, 1);
}

TEST_F(HouseAdTest, a_rewarded_ad_pays_only_when_watched_for_fifteen_seconds) {
    Time::timeScale(0);  // the adapters stop the game while an ad runs; its clock goes on
    struct Case {
        double watch;
        int rewards;
        const char* countdownAtClose;
    } cases[] = {{10, 0, "Reward in 5"}, {14.9, 0, "Reward in 1"}, {15.05, 1, "Reward earned"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.watch);
        auto ad = loaded(AdFormat::Rewarded, "reward");
        int rewards = 0, closed = 0;
        ad->OnAdFullScreenContentClosed = [&] { ++closed; };
        ad->Show([&](AdReward r) {
            ++rewards;
            EXPECT_GT(r.amount, 0);
        });
        engine.frame();
        EXPECT_EQ(countdown(), "Reward in 15");
        EXPECT_TRUE(closeShown());  // closable at once, for nothing
        // One frame of the ad has already run above, so it is taken off the time to watch.
        engine.runFor(c.watch - 1.0 / 60);
        EXPECT_EQ(countdown(), c.countdownAtClose);
        EXPECT_EQ(rewards, c.rewards);
        tapClose();
        engine.runFor(1);
        // Closing neither adds a reward nor repeats one already given.
        EXPECT_EQ(rewards, c.rewards);
        EXPECT_EQ(closed, 1);
        EXPECT_FALSE(pageShown());
    }
}

TEST_F(HouseAdTest, one_full_screen_ad_at_a_time_and_a_destroyed_one_cannot_show) {
    auto first = loaded(AdFormat::AppOpen, "open");
    auto second = loaded(AdFormat::Interstitial, "inter");
    std::vector<std::string> failures;
    second->OnAdFullScreenContentFailed = [&](AdError e) { failures.push_back(e.message); };
    first->Show();
    second->Show();
    engine.frame();
    ASSERT_EQ(failures.size(), 1u);
    // Being refused because another ad is on screen does not use the ad up.
    EXPECT_TRUE(second->CanShowAd());
    // An app-open ad lets the player back at once.
    EXPECT_TRUE(closeShown());
    tapClose();
    second->Destroy();
    EXPECT_FALSE(second->CanShowAd());
    second->Show();
    engine.frame();
    // The second failure comes from the destroyed ad. The screen was free by then, so only its
    // destruction can have stopped it.
    EXPECT_EQ(failures.size(), 2u);
    EXPECT_FALSE(pageShown());
}

TEST_F(HouseAdTest, banners_sit_at_their_position_scaled_with_the_interface) {
    struct Case {
        int width, height;
        AdSize size;
        AdPosition position;
    } cases[] = {{1280, 720, AdSize::Banner, AdPosition::Bottom},
                 {1280, 720, AdSize::MediumRectangle, AdPosition::TopLeft},
                 {2560, 720, AdSize::Banner, AdPosition::Bottom},
                 {2560, 720, AdSize::MediumRectangle, AdPosition::TopLeft}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " size " << int(c.size));
        Screen::setSize(c.width, c.height);
        auto view = AdNetwork::current()->CreateBannerView("banner", c.size, c.position);
        int loads = 0, impressions = 0, clicks = 0;
        view->OnBannerAdLoaded = [&] { ++loads; };
        view->OnAdImpressionRecorded = [&] { ++impressions; };
        view->OnAdClicked = [&] { ++clicks; };
        view->LoadAd();
        // The banner's latency is 0.5 s: nothing at 0.4 s, loaded by 0.6 s.
        engine.runFor(0.4);
        EXPECT_FALSE(view->isLoaded());
        engine.runFor(0.2);
        ASSERT_EQ(loads, 1);
        // Nobody called `Show`; a loaded banner shows itself.
        EXPECT_TRUE(view->isShown());
        EXPECT_EQ(impressions, 1);
        EXPECT_NE(view->GetResponseInfo().find("\"banner\""), std::string::npos);

        const char* name = c.size == AdSize::Banner ? "HouseAdBanner" : "HouseAdMrec";
        GameObject* go = GameObject::Find(name, true);
        ASSERT_TRUE(go);
        // The rectangle holds x, y, width and height in that order, with y counted up from the
        // bottom edge. A banner at the bottom thus has y = 0, and one at the top has y plus height
        // equal to the screen's height.
        const glm::vec4 r = go->GetComponent<RectTransform>()->worldRect();
        const float scale = CanvasScaler::scaleFor({c.width, c.height}, {1280, 720}, 0.5f);
        const glm::vec2 size = adSizeUnits(c.size) * scale;
        EXPECT_NEAR(r.z, size.x, 0.5f);
        EXPECT_NEAR(r.w, size.y, 0.5f);
        if (c.position == AdPosition::Bottom) {
            EXPECT_NEAR(r.x + r.z / 2, c.width / 2.f, 0.5f);
            EXPECT_NEAR(r.y, 0, 0.5f);
        } else {
            EXPECT_NEAR(r.x, 0, 0.5f);
            EXPECT_NEAR(r.y + r.w, c.height, 0.5f);
        }

        tap({r.x + r.z / 2, r.y + r.w / 2});
        EXPECT_EQ(clicks, 1);
        EXPECT_EQ(gameClicks, 0);
        // Hiding keeps the banner's object, so showing it again needs no new load.
        view->Hide();
        EXPECT_FALSE(go->activeInHierarchy());
        EXPECT_FALSE(view->isShown());
        view->Show();
        EXPECT_TRUE(go->activeInHierarchy());
        view->Destroy();
        // The object is gone after this frame, and `go` must not be used any more.
        engine.frame();
        EXPECT_EQ(GameObject::Find(name, true), nullptr);
        EXPECT_FALSE(view->isLoaded());
        // After `Destroy` this call has no effect, and it does not bring the banner back.
        view->Show();
        EXPECT_FALSE(view->isShown());
    }
}

TEST_F(HouseAdTest, a_banner_that_fails_to_load_or_is_destroyed_while_loading_never_shows) {
    auto gone = AdNetwork::current()->CreateBannerView("banner", AdSize::MediumRectangle, AdPosition::TopLeft);
    int loads = 0;
    gone->OnBannerAdLoaded = [&] { ++loads; };
    gone->LoadAd();
    // Destroyed well before the 0.5 s latency is over, so the answer still under way must neither
    // call back nor build a banner.
    gone->Destroy();
    engine.runFor(1);
    EXPECT_EQ(loads, 0);
    EXPECT_EQ(GameObject::Find("HouseAdMrec", true), nullptr);

    // The id belongs to an interstitial unit, so as a banner it is an invalid request and is
    // answered by the next frame.
    auto view = AdNetwork::current()->CreateBannerView("inter", AdSize::Banner, AdPosition::Bottom);
    std::optional<AdError> error;
    view->OnBannerAdLoadFailed = [&](AdError e) { error = e; };
    view->LoadAd();
    engine.frame();
    ASSERT_TRUE(error);
    EXPECT_EQ(error->code, AdError::kInvalidRequest);
    EXPECT_FALSE(view->isLoaded());
    view->Show();
    EXPECT_FALSE(view->isShown());
    EXPECT_EQ(GameObject::Find("HouseAdBanner", true), nullptr);
}

TEST_F(HouseAdTest, callbacks_run_on_the_main_thread_inside_a_frame) {
    // Starts on a step other than the expected one, so the check in the callbacks passes only if
    // the observer has really followed the frame.
    FrameStep step = FrameStep::Removal;
    engine.observeSteps([&](FrameStep s, const char*) { step = s; });
    const auto main = std::this_thread::get_id();
    std::vector<int64_t> frames;
    auto check = [&] {
        EXPECT_EQ(std::this_thread::get_id(), main);
        EXPECT_EQ(step, FrameStep::Downloads);
        frames.push_back(Time::frameCount());
    };
    const int64_t before = Time::frameCount();
    // Three ways to be called back: the end of initialising, a load that is filled and a load that
    // is refused. Each must arrive on this thread during the Downloads step.
    AdNetwork::current()->Initialize(check);
    AdNetwork::current()->Load(AdFormat::Interstitial, "inter", [&](auto, auto) { check(); });
    AdNetwork::current()->Load(AdFormat::Interstitial, "", [&](auto, auto) { check(); });
    EXPECT_TRUE(frames.empty());  // never from inside the call
    // Longer than the 0.8 s latency, so the filled load has answered as well.
    engine.runFor(1);
    ASSERT_EQ(frames.size(), 3u);
    // The earliest answer comes in the very next frame.
    EXPECT_EQ(frames[0], before + 1);
    EXPECT_TRUE(AdNetwork::current()->initialized());
}

TEST_F(HouseAdTest, losing_focus_or_minimising_is_background_and_coming_back_foreground) {
    // The window's events as SDL delivers them.
    EventTranslator window(&engine);
    auto deliver = [&](Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        window.handle(e);
        engine.frame();
    };
    std::vector<AppState> heard;
    const int sub = AdNetwork::current()->SubscribeAppState([&](AppState s) { heard.push_back(s); });
    using V = std::vector<AppState>;
    deliver(SDL_WINDOWEVENT_FOCUS_LOST);
    EXPECT_EQ(heard, V{AppState::Background});
    deliver(SDL_WINDOWEVENT_FOCUS_GAINED);
    EXPECT_EQ(heard, (V{AppState::Background, AppState::Foreground}));
    // Minimised, the window loses its focus too: one change each way.
    deliver(SDL_WINDOWEVENT_FOCUS_LOST);
    // The app is already in the background, so minimising reports nothing new. Restoring does not
    // bring it forward either; that waits for the focus.
    deliver(SDL_WINDOWEVENT_MINIMIZED);
    deliver(SDL_WINDOWEVENT_RESTORED);
    EXPECT_EQ(heard.size(), 3u);  // restored but not yet focused
    deliver(SDL_WINDOWEVENT_FOCUS_GAINED);
    EXPECT_EQ(heard, (V{AppState::Background, AppState::Foreground, AppState::Background, AppState::Foreground}));
    AdNetwork::current()->UnsubscribeAppState(sub);
    // After unsubscribing, another change leaves the count at four.
    deliver(SDL_WINDOWEVENT_FOCUS_LOST);
    EXPECT_EQ(heard.size(), 4u);
}

TEST_F(HouseAdTest, the_ad_canvas_survives_scene_loads) {
    SceneManager::Register("AdsEmpty", 210, [](Scene&) {});
    // Loading a scene clears away the old one's objects, while the network goes on running as a
    // system of the engine. Its canvas has to be left standing, or there would be nothing to show
    // the ad on.
    SceneManager::LoadScene("AdsEmpty");
    engine.frame();
    auto ad = loaded(AdFormat::Interstitial, "inter");
    ad->Show();
    engine.frame();
    EXPECT_TRUE(pageShown());
}

}  // namespace
