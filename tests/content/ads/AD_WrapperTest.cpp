/*
 * Tests the ad facade against a house ad network, with the game's own ad table and services around
 * it. Startup builds one complete start of the app, and the fixture can throw it away and build
 * another to imitate the next launch. The tests open and shut the switches, the network and the ad
 * units, then check which requests reach the screen, which are counted and which call back. Time
 * is moved by hand with runFor, so the waits in the tests follow the length of overlays and ads.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "content/AdAdapters.h"
#include "engine/core/SceneManager.h"
#include "engine/device/Device.h"
#include "engine/device/Reachability.h"
#include "engine/services/AnalyticsService.h"
#include "engine/services/Services.h"
#include "engine/storage/Settings.h"
#include "engine/ui/Image.h"
#include "game/ads/AD_Wrapper.h"
#include "game/ads/FakeLoading.h"
#include "game/ads/RemoteConfigHandler.h"
#include "game/ads/adapters/AdmobSplash.h"
#include "game/ads/adapters/GoogleAdMobController_Single.h"
#include "game/promo/AdManager.h"
#include "tests/content/ads/HouseAdTestSupport.h"

using namespace gw;

namespace {

// A start-up on a phone: the house network and the services, the remote
// switches as the scene sets them, both adapters from the shipped ad table
// and the facade, which starts the ad SDK as the consent step asks it to.
struct Startup {
    // The order matters: the network and services go in before the components that use them, both
    // adapters receive their unit ids before anything is initialised, and the facade comes last
    // because it works through them. The final 2.5 seconds let the start-up finish before a test
    // begins.
    Startup() {
        net = testing_ads::startHouseAds(engine);
        engine.addSystem<Services>();
        GameObject* go = GameObject::Create("Startup");
        switches = go->AddComponent<RemoteConfigHandler>();
        splash = go->AddComponent<AdmobSplash>();
        content::configureSplashUnits(*splash);
        admob = go->AddComponent<GoogleAdMobController_Single>();
        content::configureAdMobIds(*admob);
        admob->InitializeAds({});  // picks its platform's unit ids
        facade = go->AddComponent<AD_Wrapper>();
        facade->InitializeADS();
        engine.runFor(2.5);
    }
    // The pointers below refer to objects that live in this engine, so they are valid only as long
    // as this Startup is.
    Engine engine;
    HouseAdNetwork* net = nullptr;
    RemoteConfigHandler* switches = nullptr;
    AdmobSplash* splash = nullptr;
    GoogleAdMobController_Single* admob = nullptr;
    AD_Wrapper* facade = nullptr;
};

struct AD_WrapperTest : testing::Test {
    AD_WrapperTest() {
        // The device kind has to be set before Startup is built, since unit ids are chosen during
        // its construction. The log is cleared afterwards, so that lines from the start-up cannot
        // satisfy a test.
        Device::setKind(DeviceKind::Phone);
        game = std::make_unique<Startup>();
        Log::clearCaptured();
    }
    ~AD_WrapperTest() override {
        // The engine is torn down while the phone setting still holds; the static settings are put
        // back after that.
        game.reset();
        Device::setKind(DeviceKind::Desktop);
        Reachability::setReachable(true);
        Input::reset();
    }
    // One engine at a time: the old start goes before the next one is built.
    void restart() {
        // Without this reset the assignment would construct the new Startup before destroying the
        // old one, and two engines would exist at once.
        game.reset();
        game = std::make_unique<Startup>();
    }
    static bool logged(const std::string& line) { return Log::capturedContains(line); }
    Engine& engine() { return game->engine; }
    AD_Wrapper& ads() { return *game->facade; }
    void tapClose() { testing_ads::tapAdClose(engine(), *game->net); }
    // Watches the showing rewarded ad to its end and closes it.
    void watchToTheEnd() {
        // The 1.2 seconds cover the wait before the ad appears and the 15.1 seconds the time it
        // must be watched. The ad is still on screen then, because it waits for the close button.
        engine().runFor(1.2 + 15.1);
        ASSERT_TRUE(game->net->fullScreenShowing());
        tapClose();
        engine().runFor(1.5);  // the wait overlay goes after the ad
    }
    // Counts events in the journal, which keeps those from earlier starts, so a repeated event
    // would show as 2.
    static int sentEvents(const std::string& name) {
        const auto events = Services::current()->analytics().readJournal();
        return int(std::count_if(events.begin(), events.end(), [&](const AnalyticsEvent& e) { return e.name == name; }));
    }
    std::unique_ptr<Startup> game;
};

TEST_F(AD_WrapperTest, a_shut_gate_drops_the_interstitial_without_counting_it) {
    struct Case {
        const char* what;
        bool reachable, interstitialSwitch;
    } cases[] = {{"no network", false, true}, {"switch off", true, false}};
    // Both cases run on one start-up and must leave the count at 0. The request after the loop,
    // with both gates open, then gives exactly 1, so nothing dropped earlier was quietly added.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Reachability::setReachable(c.reachable);
        game->switches->InterstitialAd = c.interstitialSwitch;
        Log::clearCaptured();
        ads().ShowInterstitial();
        engine().runFor(1);
        EXPECT_EQ(ads().interstitialCallCount, 0);
        EXPECT_FALSE(logged("Interstitial Call Count: 1"));
        EXPECT_FALSE(game->net->fullScreenShowing());
    }
    Reachability::setReachable(true);
    game->switches->InterstitialAd = true;
    ads().ShowInterstitial();
    EXPECT_EQ(ads().interstitialCallCount, 1);
    EXPECT_TRUE(logged("Interstitial Call Count: 1"));
    engine().runFor(0.5);
    EXPECT_TRUE(game->net->fullScreenShowing());
}

// The request passes when the number of interstitials counted so far divides by three: 0 and 3 go
// through, and 1 is skipped.
TEST_F(AD_WrapperTest, the_low_end_interstitial_goes_out_on_every_third_count) {
    struct Case {
        int count;
        bool reaches;
    } cases[] = {{0, true}, {1, false}, {3, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        restart();
        for (int i = 0; i < c.count; ++i) {
            ads().ShowInterstitial();
            engine().runFor(0.5);
            // An ad left open would be in the way of the next request, so it is watched for 5.1
            // seconds and closed. The count must match the number of requests either way, which
            // the assertion after the loop confirms.
            if (game->net->fullScreenShowing()) {
                engine().runFor(5.1);
                tapClose();
                engine().runFor(1.5);
            }
        }
        ASSERT_EQ(ads().interstitialCallCount, c.count);
        // The loop above may have logged loads of its own, so the log is emptied before the
        // request under test.
        Log::clearCaptured();
        ads().Interstitial_LowEnd();
        engine().runFor(1.5);
        EXPECT_EQ(logged("Skipped Interstitial"), !c.reaches);
        EXPECT_EQ(logged("Load Interstitial"), c.reaches);
        if (c.reaches) {
            // The first request loads; the next one shows what it loaded.
            ads().Interstitial_LowEnd();
            engine().runFor(0.5);
            EXPECT_TRUE(game->net->fullScreenShowing());
            engine().runFor(5.1);
            tapClose();
            engine().runFor(1);
        }
    }
}

TEST_F(AD_WrapperTest, rewarded_requests_call_back_only_through_an_open_path) {
    struct Case {
        const char* what;
        bool rewardedSwitch, rewardedInterstitialSwitch, key1Unit;
        bool paid;
    } cases[] = {
        {"rewarded video", true, false, true, true},
        {"rewarded switch off: the rewarded interstitial is not tried", false, true, true, false},
        {"rewarded switch off without a key1 unit", false, true, false, false},
        {"no key1 unit: the rewarded interstitial plays", true, true, false, true},
        {"no key1 unit and the rewarded interstitial off", true, false, false, false},
    };
    // The rewarded switch decides first: when it is off, nothing plays, whatever the other two
    // say. When it is on, a key1 unit leads to the rewarded video, and without one the rewarded
    // interstitial is used if its own switch is on.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        restart();
        game->switches->RewardedAd = c.rewardedSwitch;
        game->switches->RewardedInterstitialAd = c.rewardedInterstitialSwitch;
        auto& rewards = game->splash->rewards;
        // Removing the unit affects this case alone, because restart built a new splash with the
        // full table.
        if (!c.key1Unit)
            rewards.erase(std::remove_if(rewards.begin(), rewards.end(),
                                         [](const AdmobSplash::IReward& r) { return r.key == AdKeys::key1; }),
                          rewards.end());
        int paid = 0;
        ads().ShowRewarded([&] { ++paid; });
        if (c.paid) {
            // Game time stops as soon as the request is accepted, before any frame has run.
            EXPECT_EQ(Time::timeScale(), 0);
            watchToTheEnd();
        } else {
            engine().runFor(2);
            EXPECT_FALSE(game->net->fullScreenShowing());
            // A refused request must not leave the wait state on, since no ad would come to end
            // it.
            EXPECT_FALSE(game->splash->isWaiting);
        }
        EXPECT_EQ(paid, c.paid ? 1 : 0);
    }
}

TEST_F(AD_WrapperTest, the_first_install_event_is_sent_once_across_starts) {
    // The start made by the fixture has already stored the flag and sent the event.
    EXPECT_EQ(Settings::GetInt("FirstTimeUser", 0), 1);
    EXPECT_EQ(sentEvents("App_First_Install"), 1);
    restart();  // the next start
    // The log was cleared after the first start, so this line can only come from the second. It
    // shows that the second start did get as far as the analytics, and still sent no further
    // event.
    EXPECT_TRUE(logged("Firebase Initialized"));
    EXPECT_EQ(sentEvents("App_First_Install"), 1);
}

TEST_F(AD_WrapperTest, the_kits_rewarded_video_pays_through_the_facade_only_when_watched) {
    auto* kit = GameObject::Create("AdManager")->AddComponent<AdManager>();
    engine().frame();
    struct Case {
        const char* what;
        double watch;
        int paid;
    } cases[] = {{"watched to the end", 15.1, 1}, {"closed early", 3, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        int paid = 0;
        bool rewarded = false;
        // This counts calls, whatever value they carry. The 0 expected after closing early
        // therefore means that the callback is not called at all, not that it is called with
        // false.
        kit->ShowRewardVideoWithCallback([&](bool r) { ++paid, rewarded = r; });
        engine().runFor(1.2 + c.watch);
        ASSERT_TRUE(game->net->fullScreenShowing());
        tapClose();
        engine().runFor(1.5);
        EXPECT_EQ(paid, c.paid);
        EXPECT_EQ(rewarded, c.paid == 1);
        engine().runFor(6);
    }
}

TEST_F(AD_WrapperTest, the_fake_loading_bar_fills_in_game_time_then_ends_in_an_interstitial_and_main) {
    // Scene registrations are static, so "main" may already exist when this test runs.
    if (!SceneManager::IsRegistered("main")) SceneManager::Register("main", 11, [](Scene&) {});
    GameObject* screen = GameObject::Create("FakeLoading");
    // The screen is switched off before the component is added, so that loading begins when the
    // facade shows it and not here.
    screen->SetActive(false);
    auto* loading = screen->AddComponent<FakeLoading>();
    loading->fillSlider = GameObject::Create("Bar", screen)->AddComponent<Image>();
    int raised = 0;
    loading->Action.subscribe([&] { ++raised; });
    ads().FakeLoading = screen;

    ads().ShowFakeLoading(true);
    EXPECT_TRUE(screen->activeSelf());
    Time::timeScale(0);
    // Eight seconds are more than the whole fill takes, so a bar running on real time would be
    // full by now.
    engine().runFor(8);
    EXPECT_EQ(loading->fillSlider->fillAmount(), 0) << "filled while the game was stopped";
    Time::timeScale(1);
    engine().runFor(4);
    // The bar takes 5 seconds of game time, so 4 seconds give 0.8; the tolerance of 0.02 allows
    // for 0.1 seconds of frame steps. The further 1.05 seconds bring the total to 5.05, just past
    // the end.
    EXPECT_NEAR(loading->fillSlider->fillAmount(), 0.8f, 0.02f);
    EXPECT_TRUE(loading->isFilling);
    EXPECT_EQ(raised, 0);
    engine().runFor(1.05);
    EXPECT_FALSE(screen->activeSelf());
    EXPECT_EQ(loading->fillSlider->fillAmount(), 1);
    EXPECT_FALSE(loading->isFilling);
    EXPECT_EQ(raised, 1);
    EXPECT_TRUE(logged("Interstitial Call Count: 1"));
    // The interstitial stops game time, and with it the 0.1 s before main.
    engine().runFor(5.1);
    ASSERT_TRUE(game->net->fullScreenShowing());
    // Over 5 real seconds have passed, far more than the 0.1 second delay, so the scene change is
    // held back by game time alone. Closing the ad lets that time run again.
    EXPECT_NE(SceneManager::GetActiveScene()->name(), "main");
    tapClose();
    engine().runFor(1.5);
    ASSERT_TRUE(SceneManager::GetActiveScene());
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "main");
}

}  // namespace
