/*
 * Runs the AdMob adapter against the house ad network and follows its ads through load, show,
 * close and reload. The fixture initialises the network through the adapter, counts the adapter's
 * four scene events and notes the thread they arrive on; tests compare the captured log, those
 * counts and the adapter's ad fields. Loads answer some frames after a request, so engine time has
 * to pass before a result can be checked. Tables of cases send different formats through one loop
 * body, which is why a case carries small functions and not just values.
 */
#include <gtest/gtest.h>

#include <thread>

#include "content/AdAdapters.h"
#include "engine/ads/HouseAdNetwork.h"
#include "engine/core/Core.h"
#include "engine/core/Random.h"
#include "engine/device/DeviceClock.h"
#include "engine/device/Screen.h"
#include "engine/input/Input.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "game/ads/adapters/GoogleAdMobController_Single.h"
#include "tests/content/ads/HouseAdTestSupport.h"

using namespace gw;
using Adapter = GoogleAdMobController_Single;

namespace {

// The adapter on a scene object in a running engine with the house network
// of the shipped ad table, its ids configured from that table and the
// network initialised through the adapter.
struct AdMobAdapterTest : testing::Test {
    // The scene events are subscribed before the network is initialised, with one counter per
    // event keyed by its address. The device clock is static and may have been moved by another
    // test, so it is set back here as well as in the destructor.
    AdMobAdapterTest() {
        DeviceClock::setOffset({});
        net = testing_ads::startHouseAds(engine);
        ads = GameObject::Create("Ads")->AddComponent<Adapter>();
        content::configureAdMobIds(*ads);
        for (Event<>* e : {&ads->OnAdLoadedEvent, &ads->OnAdFailedToLoadEvent, &ads->OnAdOpeningEvent, &ads->OnAdClosedEvent})
            e->subscribe([this, e] {
                ++raised[e];
                if (std::this_thread::get_id() != mainThread) ++offMainThread;
            });
        bool ready = false;
        ads->InitializeAds([&] { ready = true; });
        engine.runFor(0.5);
        EXPECT_TRUE(ready);
        Log::clearCaptured();
    }
    ~AdMobAdapterTest() override {
        DeviceClock::setOffset({});
        Input::reset();
    }

    // Compares whole lines, so a count of "Requesting Rewarded ad." leaves out "Requesting
    // Rewarded Interstitial ad." and a part of a longer message does not match.
    static int count(const std::string& line) {
        int n = 0;
        for (const auto& l : Log::captured()) n += l.text == line;
        return n;
    }
    static bool logged(const std::string& line) { return count(line) > 0; }
    // Lines since the last clear, in order.
    static std::vector<std::string> lines() {
        std::vector<std::string> out;
        for (const auto& l : Log::captured()) out.push_back(l.text);
        return out;
    }
    void tapClose() { testing_ads::tapAdClose(engine, *net); }

    Engine engine;
    HouseAdNetwork* net = nullptr;
    Adapter* ads = nullptr;
    std::map<Event<>*, int> raised;
    int offMainThread = 0;
    std::thread::id mainThread = std::this_thread::get_id();
};

// Walks the four formats through the same life and records where they differ: interstitial and
// rewarded ads ask for their successor after closing, a rewarded interstitial already at the show,
// an app-open ad not at all.
TEST_F(AdMobAdapterTest, each_full_screen_format_loads_shows_closes_and_reloads_as_its_own) {
    struct Case {
        const char* what;
        std::function<void(Adapter&)> request;
        std::function<void(Adapter&, int& rewards)> show;
        std::function<Adapter::FullScreenAdPtr(Adapter&)> field;
        double watch;  // seconds before the close button is pressed
        std::vector<std::string> loadLines, closeLines;
        // When the next ad is requested. At most one of the two is set, so the number of requests
        // expected between show and close is 0 or 1.
        bool reloadAtShow, reloadAtClose;
        int rewards;
    } cases[] = {
        {"interstitial", [](Adapter& a) { a.RequestAndLoadInterstitialAd(); }, [](Adapter& a, int&) { a.ShowInterstitial(); },
         [](Adapter& a) { return a.interstitialAd; }, 5.1,
         {"Requesting Interstitial ad.", "Interstitial ad loaded."},
         {"Interstitial ad opening.", "Interstitial ad closed.", "Request Interstitial", "Requesting Interstitial ad."},
         false, true, 0},
        {"rewarded", [](Adapter& a) { a.RequestAndLoadRewardedAd(); },
         [](Adapter& a, int& r) { a.ShowRewarded([&r] { ++r; }); }, [](Adapter& a) { return a.rewardedAd; }, 15.1,
         {"Requesting Rewarded ad.", "Rewarded ad loaded."},
         {"Rewarded ad opening.", "Rewarded ad closed.", "Request_rewardedAd", "Requesting Rewarded ad."}, false, true, 1},
        {"rewarded interstitial", [](Adapter& a) { a.RequestAndLoadRewardedInterstitialAd(); },
         [](Adapter& a, int& r) { a.ShowRewardedInterstitial([&r] { ++r; }); },
         [](Adapter& a) { return a.rewardedInterstitialAd; }, 15.1,
         {"Requesting Rewarded Interstitial ad.", "Rewarded interstitial ad loaded."},
         {"Requesting Rewarded Interstitial ad.", "Rewarded interstitial ad opening.",
          "Rewarded interstitial granted a reward: 1", "Rewarded interstitial ad closed."},
         true, false, 1},
        {"app open", [](Adapter& a) { a.RequestAndLoadAppOpen([&a] { a.PrintStatus("closed callback"); }); },
         [](Adapter& a, int&) { a.ShowAppOpen(); }, [](Adapter& a) { return a.appOpenAd; }, 0.1,
         {"Requesting App Open ad.", "App Open ad loaded. Please background the app and return."},
         {"App open ad opened.", "App open ad closed.", "closed callback"}, false, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        raised.clear();
        Log::clearCaptured();
        c.request(*ads);
        EXPECT_FALSE(c.field(*ads)) << "loaded before the network answered";
        engine.runFor(1.2);
        ASSERT_TRUE(c.field(*ads));
        auto has = [](const std::vector<std::string>& all, const std::vector<std::string>& want) {
            // `want` appears in `all` in this order, other lines between allowed.
            size_t i = 0;
            // Example: for the wanted lines A and C and the log A, B, C the index goes 1, 1, 2 and
            // the result is true; for the log C, A it stops at 1 and the result is false.
            for (const auto& l : all)
                if (i < want.size() && l == want[i]) ++i;
            return i == want.size();
        };
        EXPECT_TRUE(has(lines(), c.loadLines));
        Log::clearCaptured();
        int rewards = 0;
        c.show(*ads, rewards);
        engine.runFor(c.watch);
        EXPECT_TRUE(net->fullScreenShowing());
        tapClose();
        EXPECT_FALSE(net->fullScreenShowing());
        EXPECT_TRUE(has(lines(), c.closeLines)) << testing::PrintToString(lines());
        EXPECT_EQ(raised[&ads->OnAdOpeningEvent], 1);
        EXPECT_EQ(raised[&ads->OnAdClosedEvent], 1);
        EXPECT_EQ(rewards, c.rewards);
        const int requests = count("Requesting Interstitial ad.") + count("Requesting Rewarded ad.") +
                             count("Requesting Rewarded Interstitial ad.") + count("Requesting App Open ad.");
        EXPECT_EQ(requests, int(c.reloadAtShow) + int(c.reloadAtClose));
        // Whatever was requested lands as the format's next ad, ready to show.
        engine.runFor(1.2);
        // The field is tested before it is asked, since a format that does not reload may hold no
        // ad. An ad that was already shown does not count as ready either.
        EXPECT_EQ(c.field(*ads) && c.field(*ads)->CanShowAd(), c.reloadAtShow || c.reloadAtClose);
    }
    EXPECT_EQ(offMainThread, 0);
}

TEST_F(AdMobAdapterTest, show_interstitial_with_none_loaded_requests_one_and_the_next_call_shows_it) {
    // A show without a loaded ad becomes a request; the caller has to ask again once the ad has
    // landed.
    ads->ShowInterstitial();
    EXPECT_EQ(lines(), (std::vector<std::string>{"Load Interstitial", "Request Interstitial", "Requesting Interstitial ad."}));
    engine.frame();
    EXPECT_FALSE(net->fullScreenShowing());
    engine.runFor(1);
    Log::clearCaptured();
    ads->ShowInterstitial();
    engine.frame();
    EXPECT_TRUE(net->fullScreenShowing());
    EXPECT_FALSE(logged("Load Interstitial"));
}

TEST_F(AdMobAdapterTest, failed_loads_are_logged_with_the_networks_message_and_not_retried) {
    struct Case {
        const char* what;
        // Sets up the failure right before the request. The app-open case empties the adapter's
        // own id and nothing fills it in again, so later steps of this test must not count on
        // app-open ads.
        std::function<void()> before;
        std::function<void(Adapter&)> request;
        std::string line;
        bool sceneEvent;  // banners raise the failure for the scene
    } cases[] = {
        {"interstitial, network error", [this] { net->failNextLoad(); }, [](Adapter& a) { a.RequestAndLoadInterstitialAd(); },
         "Interstitial ad failed to load with error: Network error.", false},
        {"rewarded, no fill", [this] { net->fillEveryUnit(0); }, [](Adapter& a) { a.RequestAndLoadRewardedAd(); },
         "Rewarded ad failed to load with error: No fill.", false},
        {"rewarded interstitial, no fill", [this] { net->fillEveryUnit(0); },
         [](Adapter& a) { a.RequestAndLoadRewardedInterstitialAd(); },
         "Rewarded interstitial ad failed to load with error: No fill.", false},
        {"app open, no unit id", [this] { ads->appOpenAd_ID.clear(); }, [](Adapter& a) { a.RequestAndLoadAppOpen({}); },
         "App open ad failed to load with error: The ad unit id is empty.", false},
        {"banner, network error", [this] { net->failNextLoad(); },
         [](Adapter& a) { a.RequestAndShowBannerAd(AdPosition::Bottom, AdSize::Banner); },
         "Banner ad failed to load with error: Network error.", true},
        {"medium rectangle, no fill", [this] { net->fillEveryUnit(0); },
         [](Adapter& a) { a.RequestAndShowMRECAd(AdPosition::TopLeft); }, "MREC ad failed to load with error: No fill.", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        net->fillEveryUnit(-1);
        raised.clear();
        c.before();
        c.request(*ads);
        // Cleared after the request, which writes its own line. What is left after 2.5 s must be
        // the failure line alone, so a retry, with its new request line, would break the
        // comparison.
        Log::clearCaptured();
        engine.runFor(2.5);
        EXPECT_EQ(lines(), std::vector<std::string>{c.line});
        EXPECT_EQ(raised[&ads->OnAdFailedToLoadEvent], int(c.sceneEvent));
        EXPECT_EQ(raised[&ads->OnAdLoadedEvent], 0);
    }
    // After a failure the next show asks again; a rewarded interstitial does not.
    net->fillEveryUnit(-1);
    ads->ShowRewardedInterstitial({});
    // The log still holds the last case's failure here, so just the newest line is looked at. The
    // call reports and stops, whereas ShowRewarded below goes on to request an ad.
    EXPECT_EQ(lines().back(), "Rewarded interstitial ad is not ready yet.");
    Log::clearCaptured();
    ads->ShowRewarded({});
    EXPECT_EQ(lines(), (std::vector<std::string>{"Rewarded ad is not ready yet.", "Request_rewardedAd", "Requesting Rewarded ad."}));
    engine.runFor(1.2);
    EXPECT_TRUE(ads->IsRewardedAdAvailable());
}

// The limit is 4 h = 14400 s: an ad aged 14399 s is shown and one aged 14401 s is not.
TEST_F(AdMobAdapterTest, an_app_open_ad_is_shown_within_four_hours_and_replaced_after) {
    struct Case {
        std::chrono::seconds age;
        bool shown;
    } cases[] = {{std::chrono::hours(4) - std::chrono::seconds(1), true}, {std::chrono::hours(4) + std::chrono::seconds(1), false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.age.count());
        int closed = 0;
        ads->RequestAndLoadAppOpen([&] { ++closed; });
        engine.runFor(1);
        ASSERT_TRUE(ads->appOpenAd);
        // Ages the ad by moving the device clock without running frames, so the limit has to be
        // measured on that clock and not in game time.
        DeviceClock::advance(c.age);
        Log::clearCaptured();
        ads->ShowAppOpen();
        engine.frame();
        EXPECT_EQ(net->fullScreenShowing(), c.shown);
        if (c.shown) {
            tapClose();
            EXPECT_EQ(closed, 1);
            continue;
        }
        // The stale ad gives way to a fresh one that the next call shows.
        EXPECT_TRUE(logged("Requesting App Open ad."));
        engine.runFor(1);
        ASSERT_TRUE(ads->IsAppOpenAdAvailable());
        ads->ShowAppOpen();
        engine.frame();
        EXPECT_TRUE(net->fullScreenShowing());
        tapClose();
        EXPECT_EQ(closed, 1) << "the fresh ad keeps the close callback of the request";
    }
    // Nothing loaded: nothing shown and nothing asked for.
    ads->DestroyAppOpenAd();
    Log::clearCaptured();
    ads->ShowAppOpen();
    engine.frame();
    EXPECT_FALSE(net->fullScreenShowing());
    EXPECT_TRUE(lines().empty());
    // Coming back to the foreground is the splash adapter's cue, not this one's.
    ads->RequestAndLoadAppOpen({});
    engine.runFor(1);
    net->applicationPaused(true);
    engine.frame();
    net->applicationPaused(false);
    engine.runFor(0.2);
    EXPECT_FALSE(net->fullScreenShowing());
}

TEST_F(AdMobAdapterTest, banner_and_medium_rectangle_show_on_load_hide_and_destroy) {
    // Never loaded: hiding does nothing, destroying takes the view anyway.
    net->fillEveryUnit(0);
    ads->RequestAndShowBannerAd(AdPosition::Bottom, AdSize::Banner);
    engine.runFor(1);
    ASSERT_TRUE(ads->bannerView);
    ads->HideBanner();
    engine.frame();
    EXPECT_TRUE(ads->bannerView);
    ads->DestroyBannerAd();
    engine.frame();
    EXPECT_FALSE(ads->bannerView);
    net->fillEveryUnit(-1);

    struct Case {
        const char* name;
        std::function<void(Adapter&)> request, hide, destroy;
        // Pointers to members let one loop body work on the banner and on the medium rectangle:
        // ads->*c.view reads bannerView in one case and mrecView in the other.
        std::shared_ptr<BannerView> Adapter::*view;
        bool (Adapter::*onScreen)() const;
    } cases[] = {
        {"Banner ad", [](Adapter& a) { a.RequestAndShowBannerAd(AdPosition::Bottom, AdSize::Banner); },
         [](Adapter& a) { a.HideBanner(); }, [](Adapter& a) { a.DestroyBannerAd(); }, &Adapter::bannerView,
         &Adapter::IsBannerOnScreen},
        {"MREC ad", [](Adapter& a) { a.RequestAndShowMRECAd(AdPosition::TopLeft); }, [](Adapter& a) { a.HideMREC(); },
         [](Adapter& a) { a.DestroyMRECAd(); }, &Adapter::mrecView, &Adapter::IsMrecOnScreen},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        raised.clear();
        Log::clearCaptured();
        c.request(*ads);
        engine.runFor(1);
        EXPECT_TRUE(logged(std::string(c.name) + " loaded."));
        EXPECT_EQ(raised[&ads->OnAdLoadedEvent], 1);
        EXPECT_TRUE((ads->*c.onScreen)());
        EXPECT_TRUE((ads->*c.view)->isShown());
        // Held so that the replaced view stays alive: its state can still be read, and the new
        // view cannot reuse its address and look the same.
        std::shared_ptr<BannerView> first = ads->*c.view;
        c.request(*ads);  // a second request replaces the view
        engine.runFor(1);
        EXPECT_NE(ads->*c.view, first);
        EXPECT_FALSE(first->isShown());
        // Hiding keeps the view, which the checks below still dereference; destroying is what
        // empties the field. Both are checked a frame later, so nothing here promises an immediate
        // effect.
        c.hide(*ads);
        engine.frame();
        EXPECT_FALSE((ads->*c.onScreen)());
        EXPECT_FALSE((ads->*c.view)->isShown());
        c.destroy(*ads);
        engine.frame();
        EXPECT_FALSE(ads->*c.view);
    }
    EXPECT_EQ(offMainThread, 0);
}

TEST_F(AdMobAdapterTest, work_handed_over_from_another_thread_runs_on_the_main_thread_in_a_frame) {
    std::thread::id ranOn;
    // The worker just queues the job. Joining before ranOn is read rules out a race, and a default
    // thread id, which no running thread has, means that the job has not run yet.
    std::thread worker([&] {
        ads->ExecuteOnMainThread([&] { ranOn = std::this_thread::get_id(); });
    });
    worker.join();
    EXPECT_EQ(ranOn, std::thread::id());
    engine.frame();
    EXPECT_EQ(ranOn, mainThread);
}

TEST_F(AdMobAdapterTest, the_last_adapter_created_wins_and_the_earlier_is_removed) {
    // A Ref turns empty when its object is destroyed, whereas the plain ads pointer would dangle;
    // once the second adapter has taken over, ads must not be used in this test.
    Ref<Adapter> first = ads;
    ads->RequestAndShowBannerAd(AdPosition::Bottom, AdSize::Banner);
    engine.runFor(1);
    std::shared_ptr<BannerView> banner = ads->bannerView;
    ASSERT_TRUE(banner && banner->isShown());
    Adapter* second = GameObject::Create("Ads 2")->AddComponent<Adapter>();
    engine.frame();
    EXPECT_EQ(Adapter::instance.get(), second);
    EXPECT_FALSE(first);
    EXPECT_FALSE(banner->isShown()) << "the removed adapter's banner stayed on screen";
    // An answer for a removed adapter is logged and goes nowhere.
    content::configureAdMobIds(*second);
    second->InitializeAds({});
    second->RequestAndLoadInterstitialAd();
    // One frame is shorter than a load, so the adapter is destroyed with its request still open.
    // Clearing the log afterwards ties the loaded line to the time after the removal.
    engine.frame();
    GameObject::Destroy(second->gameObject());
    Log::clearCaptured();
    engine.runFor(1);
    EXPECT_TRUE(logged("Interstitial ad loaded."));
}

TEST_F(AdMobAdapterTest, a_unit_missing_from_the_table_is_reported_and_its_loads_fail_without_an_id) {
    // A copy, so removing the entry leaves the shared table whole for other tests.
    content::AdTable table = content::AdTable::get();
    // Table keys count from 0, so key 1 is the unit that the log calls key2.
    std::erase_if(table.units, [](const content::AdUnitEntry& e) { return e.unit.kind == HouseAdUnit::Kind::Rewarded && e.key == 1; });
    Adapter* fresh = GameObject::Create("Ads 2")->AddComponent<Adapter>();
    content::configureAdMobIds(*fresh, table);
    EXPECT_TRUE(logged("ads.toml has no rewarded unit key2; its ads will not load"));
    EXPECT_EQ(fresh->_rewarded_VideoAd_ID_Android, "house-rewarded");
    // The configuration picks the ids the requests use: start-up never calls
    // InitializeAds (the splash adapter starts the SDK), yet the loads carry them.
    EXPECT_EQ(fresh->_rewarded_VideoAd_ID, "house-rewarded");
    Log::clearCaptured();
    fresh->RequestAndLoadRewardedAd();
    engine.runFor(1.2);
    EXPECT_TRUE(logged("Rewarded ad loaded."));
    Log::clearCaptured();
    // The rewarded interstitial takes its id from the rewarded unit key2, the one removed above,
    // while the plain rewarded ad uses key1 and still loads.
    fresh->RequestAndLoadRewardedInterstitialAd();
    engine.runFor(0.2);
    EXPECT_TRUE(logged("Rewarded interstitial ad failed to load with error: The ad unit id is empty."));
}

}  // namespace
