/*
 * Plays the splash ad adapter against the house ad network in a running engine and checks what the
 * player and the calling game code see. The phone fixture starts the adapter and lets its first
 * ads load; a test then asks for an ad, runs frames, taps the close button and looks at the
 * overlay, the time scale, the callbacks and the captured log. The log is shared state: waiting
 * for the overlay to close means waiting for a log line, so a test that waits for a second overlay
 * clears the log first.
 */
#include <gtest/gtest.h>

#include "content/AdAdapters.h"
#include "engine/device/Device.h"
#include "engine/ui/Text.h"
#include "game/ads/adapters/AdmobSplash.h"
#include "tests/content/ads/HouseAdTestSupport.h"

using namespace gw;

namespace {

// The splash adapter on a phone, its units from the shipped ad table, started
// as the facade starts it and given time for the preloads to land.
struct AdmobSplashTest : testing::Test {
    // The device kind must be set before Admob_Start, which on a desktop starts no SDK and would
    // leave nothing preloaded. The 2.5 s of frames let the first interstitial and the first
    // rewarded ad land, and clearing the log last keeps start-up lines out of the tests' checks.
    AdmobSplashTest() {
        Device::setKind(DeviceKind::Phone);
        net = testing_ads::startHouseAds(engine);
        ads = GameObject::Create("Ads")->AddComponent<AdmobSplash>();
        content::configureSplashUnits(*ads);
        ads->Admob_Start();
        engine.runFor(2.5);
        EXPECT_TRUE(logged("AD初始化完成 ★★★"));
        EXPECT_TRUE(ads->inserts.at(0).insertAd && ads->rewards.at(0).rewardedAd) << "preloads";
        Log::clearCaptured();
    }
    // The device kind and the input state outlive the engine, so both are put back for whichever
    // test runs next.
    ~AdmobSplashTest() override {
        Device::setKind(DeviceKind::Desktop);
        Input::reset();
    }

    static bool logged(const std::string& line) { return Log::capturedContains(line); }
    bool overlayShown() const { return ads->adWait && ads->adWait->activeInHierarchy(); }
    void tapClose() { testing_ads::tapAdClose(engine, *net); }
    // Outcome of a rewarded show, counted.
    struct Outcome {
        int success = 0, failed = 0;
        std::string failText = "unset";
    };
    void showReward(Outcome& o, AdKeys key = AdKeys::key1) {
        ads->ShowReward(key, [&o] { ++o.success; }, [&o](const std::string& t) { ++o.failed, o.failText = t; }, "test");
    }
    // Runs until the overlay has gone (with its 1 s message, if any).
    void untilOverlayCloses() {
        // Gives up after 600 frames, so that an overlay that stays open fails the test instead of
        // hanging it. A close line left in the log from an earlier show would end the wait at
        // once, hence the clearing before a repeated show.
        for (int i = 0; i < 600 && !logged("*** Close Wait UI ***"); ++i) engine.frame();
        ASSERT_TRUE(logged("*** Close Wait UI ***"));
    }

    Engine engine;
    HouseAdNetwork* net = nullptr;
    AdmobSplash* ads = nullptr;
};

TEST_F(AdmobSplashTest, an_interstitial_stops_game_time_behind_the_spinning_overlay_and_gives_the_scale_back) {
    // A scale other than the usual 1 shows that the adapter restores the value it found and does
    // not simply write 1.
    Time::timeScale(0.75f);
    ads->ShowInterstitial(AdKeys::key1, "next");
    EXPECT_TRUE(net->fullScreenShowing());
    EXPECT_EQ(Time::timeScale(), 0);
    EXPECT_TRUE(overlayShown());
    EXPECT_TRUE(logged("*** Show Wait UI ***"));
    const float before = Time::time();
    const float turned0 = ads->icon->localEulerAngles().z;
    engine.runFor(0.5);
    EXPECT_EQ(Time::time(), before) << "game time ran under the ad";
    // 100 degrees a second of real time, turning clockwise.
    float turned = turned0 - ads->icon->localEulerAngles().z;
    // Angles wrap at 360: turning clockwise from 10 degrees to 320 gives 10 - 320 = -310, and
    // adding 360 yields the 50 degrees really turned.
    if (turned < 0) turned += 360;
    EXPECT_NEAR(turned, 50, 10.5);
    engine.runFor(4.7);
    ads->ShowInterstitial(AdKeys::key1, "next");  // one full-screen ad at a time
    ads->ShowAppOpen(AdKeys::key1);
    tapClose();
    EXPECT_FALSE(net->fullScreenShowing());
    engine.frame();
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.75f);
    EXPECT_FALSE(overlayShown());
    EXPECT_TRUE(logged("*** Close Wait UI ***"));
    // Expected to be five seconds after the game time of the previous frame, so the delta of the
    // current frame is taken off again. With a time of 10.02 and a delta of 0.02 the deadline is
    // 15.
    EXPECT_FLOAT_EQ(ads->adsDelay, Time::time() + 5 - Time::deltaTime());
    EXPECT_FALSE(logged("Requesting")) << "a second ad was asked for while one showed";
    engine.runFor(1.2);
    EXPECT_TRUE(ads->inserts[0].insertAd && ads->inserts[0].insertAd->CanShowAd()) << "reloaded after closing";
}

TEST_F(AdmobSplashTest, two_requests_while_an_interstitial_loads_show_one_ad_and_the_game_resumes) {
    // key2 is not preloaded: both requests start a load, and both loads land.
    ads->ShowInterstitial(AdKeys::key2, "next");
    ads->ShowInterstitial(AdKeys::key2, "next");
    engine.runFor(1.2);
    ASSERT_TRUE(net->fullScreenShowing());
    EXPECT_EQ(Time::timeScale(), 0);
    engine.runFor(5.1);
    tapClose();
    untilOverlayCloses();
    EXPECT_FALSE(net->fullScreenShowing()) << "the second load's ad followed the first";
    EXPECT_EQ(Time::timeScale(), 1);
    EXPECT_FALSE(ads->isWaiting);
}

TEST_F(AdmobSplashTest, rewarded_outcomes_arrive_after_the_overlay_closes) {
    struct Case {
        const char* what;
        // Guards against a reward remembered from an earlier show: the third case must fail
        // although the show before it succeeded.
        bool earlierSuccess;  // a show watched to the end before this one
        double watch;         // seconds before the close button is pressed
        int success, failed;
    } cases[] = {
        {"watched to the end", false, 15.1, 1, 0},
        {"closed early", false, 3, 0, 1},
        {"closed early after an earlier success", true, 3, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.earlierSuccess) {
            Outcome first;
            Log::clearCaptured();
            showReward(first);
            engine.runFor(1.2 + 15.1);  // the reload after the last close lands first
            tapClose();
            untilOverlayCloses();
            ASSERT_EQ(first.success, 1);
            engine.runFor(6);
        }
        Log::clearCaptured();
        Outcome o;
        showReward(o);
        EXPECT_EQ(Time::timeScale(), 0);
        engine.runFor(1.2 + c.watch);
        ASSERT_TRUE(net->fullScreenShowing());
        tapClose();
        // The tap has already run three frames here, yet the caller has not been told the outcome;
        // code in a callback can therefore count on the overlay being gone.
        EXPECT_EQ(o.success + o.failed, 0) << "called back before the overlay went";
        untilOverlayCloses();
        EXPECT_EQ(o.success, c.success);
        EXPECT_EQ(o.failed, c.failed);
        if (c.failed) EXPECT_EQ(o.failText, "");
        EXPECT_EQ(Time::timeScale(), 1);
        engine.runFor(6);
    }
}

TEST_F(AdmobSplashTest, a_second_rewarded_request_while_the_first_runs_is_ignored_and_never_answered) {
    Outcome first, second;
    showReward(first);
    // Made while the first show is running, this request is dropped without either callback, so a
    // caller must not rely on an answer.
    showReward(second);
    engine.runFor(15.1);
    tapClose();
    untilOverlayCloses();
    EXPECT_EQ(first.success, 1);
    EXPECT_EQ(second.success + second.failed, 0);
}

TEST_F(AdmobSplashTest, nothing_to_show_puts_its_message_on_the_overlay_for_a_second_then_fails) {
    struct Case {
        const char* what;
        std::function<void()> before;
        AdKeys key;
        std::string message, line;
    } cases[] = {
        {"no fill", [this] { net->fillEveryUnit(0); }, AdKeys::key2, "No Ads",
         "Rewarded ad failed to load an ad with error : No fill."},
        {"network error", [this] { net->failNextLoad(); }, AdKeys::key2, "No Ads",
         "Rewarded ad failed to load an ad with error : Network error."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        net->fillEveryUnit(-1);
        c.before();
        Log::clearCaptured();
        Outcome o;
        showReward(o, c.key);
        // Real time still runs while the game is stopped: within 1.2 s the load has failed and the
        // message is up, but its one second on the overlay is not over yet.
        engine.runFor(1.2);
        EXPECT_TRUE(logged(c.line));
        EXPECT_EQ(ads->adText->text, c.message);
        EXPECT_TRUE(overlayShown());
        EXPECT_EQ(Time::timeScale(), 0) << "the message is read with the game stopped";
        EXPECT_EQ(o.failed, 0);
        untilOverlayCloses();
        EXPECT_EQ(o.failed, 1);
        EXPECT_EQ(o.success, 0);
        EXPECT_EQ(ads->adText->text, "");
        EXPECT_EQ(Time::timeScale(), 1);
    }
}

TEST_F(AdmobSplashTest, interstitials_wait_five_seconds_of_game_time_after_an_overlay_closes) {
    struct Case {
        double after;
        bool shown;
    } cases[] = {{3, false}, {6, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.after);
        Outcome o;
        Log::clearCaptured();
        // The second case asks for its rewarded ad about four seconds after the previous overlay
        // closed, which shows that the five-second wait holds back interstitials and not rewarded
        // ads.
        showReward(o);
        engine.runFor(1.2 + 3);
        tapClose();
        untilOverlayCloses();
        engine.runFor(c.after);
        ads->ShowInterstitial(AdKeys::key1, "next");
        // The first case is judged 3 + 1 = 4 s after the overlay closed, inside the wait; the
        // second asks after 6 s, past it.
        engine.runFor(1);  // loaded first if need be
        EXPECT_EQ(net->fullScreenShowing(), c.shown);
        if (!c.shown) continue;
        engine.runFor(4.2);
        tapClose();
        engine.runFor(6);
    }
}

TEST_F(AdmobSplashTest, coming_back_to_the_foreground_shows_an_app_open_ad_unless_one_is_running) {
    auto toBackgroundAndBack = [this] {
        net->applicationPaused(true);
        engine.frame();
        net->applicationPaused(false);
        engine.runFor(1);
    };
    Outcome o;
    showReward(o);
    engine.runFor(1.2 + 2);
    toBackgroundAndBack();
    EXPECT_FALSE(ads->opens[0].openAd) << "an app-open ad was asked for over a rewarded one";
    tapClose();
    untilOverlayCloses();
    engine.runFor(6);

    Log::clearCaptured();
    toBackgroundAndBack();
    EXPECT_TRUE(net->fullScreenShowing());
    EXPECT_EQ(Time::timeScale(), 0);
    tapClose();
    EXPECT_TRUE(logged("+++OpenAd OnAdFullScreenContentClosed"));
    untilOverlayCloses();
    EXPECT_EQ(Time::timeScale(), 1);
}

TEST_F(AdmobSplashTest, keys_without_a_unit_are_reported_by_name_and_nothing_starts) {
    struct Case {
        std::function<void(AdmobSplash&, Outcome&)> request;
        std::string line;
    } cases[] = {
        {[](AdmobSplash& a, Outcome&) { a.ShowInterstitial(AdKeys::key5, "x"); }, "No interstitial found：key5"},
        {[](AdmobSplash& a, Outcome&) { a.ShowAppOpen(AdKeys::key2); }, "没有找到开屏广告：key2"},
        {[](AdmobSplash& a, Outcome&) { a.ShowBanner(AdKeys::key10, AdSize::Banner); }, "没有找到Banner：key10"},
        {[this](AdmobSplash&, Outcome& o) { showReward(o, AdKeys::key3); }, "没有找到激励：key3"},
        {[](AdmobSplash& a, Outcome&) { EXPECT_FALSE(a.isRewardedAdAvailable(AdKeys::key4)); }, "没有找到激励：key4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        Log::clearCaptured();
        Outcome o;
        c.request(*ads, o);
        engine.runFor(2);
        EXPECT_TRUE(logged(c.line));
        EXPECT_FALSE(net->fullScreenShowing());
        EXPECT_FALSE(ads->isWaiting);
        EXPECT_EQ(o.success + o.failed, 0);
    }
    // key2 has a unit but no ad loaded for it, as the no-ads test relies on, so the answer tells
    // that a unit exists and not that an ad is ready.
    EXPECT_TRUE(ads->isRewardedAdAvailable(AdKeys::key2));
}

TEST_F(AdmobSplashTest, hiding_a_banner_destroys_it_and_the_next_show_loads_a_new_one) {
    ads->ShowBanner(AdKeys::key2, AdSize::MediumRectangle);
    engine.runFor(1);
    // Keys count from 1 and the list from 0, so key2 is entry 1. Holding the view keeps it alive
    // after the adapter lets go, so its state can still be read and a new view cannot turn up at
    // the same address.
    std::shared_ptr<BannerView> first = ads->banners.at(1).bannerView;
    ASSERT_TRUE(first && first->isShown());
    ads->HideBanner(AdKeys::key2);
    EXPECT_FALSE(first->isShown());
    EXPECT_FALSE(ads->banners[1].bannerView);
    ads->ShowBanner(AdKeys::key2, AdSize::MediumRectangle);
    engine.runFor(1);
    ASSERT_TRUE(ads->banners[1].bannerView);
    EXPECT_NE(ads->banners[1].bannerView, first);
    EXPECT_TRUE(ads->banners[1].bannerView->isShown());
    ads->HideAllBanner();
    EXPECT_FALSE(ads->banners[1].bannerView);
}

TEST(AdmobSplashDesktopTest, the_desktop_grants_a_rewarded_video_at_once_and_starts_no_sdk) {
    Device::setKind(DeviceKind::Desktop);
    Engine engine;
    auto* net = engine.addSystem<HouseAdNetwork>(HouseAdConfig{});
    auto* ads = GameObject::Create("Ads")->AddComponent<AdmobSplash>();
    Log::clearCaptured();
    ads->Admob_Start();
    engine.runFor(1);
    EXPECT_TRUE(Log::capturedContains("Windows平台关闭开屏广告"));
    EXPECT_FALSE(net->initialized());
    int granted = 0;
    // The success callback runs before ShowReward returns, without a frame in between, and the
    // failure callback may be left empty.
    ads->ShowReward(AdKeys::key1, [&] { ++granted; }, {}, "revive");
    EXPECT_EQ(granted, 1);
    EXPECT_FALSE(ads->isWaiting);
    EXPECT_EQ(Time::timeScale(), 1);
}

}  // namespace
