#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include <fmt/format.h>

#include "tests/content/scenes/SceneFixture.h"
#include "engine/core/Core.h"
#include "engine/device/DeviceClock.h"
#include "engine/device/ShareSheet.h"
#include "engine/device/UrlOpener.h"
#include "engine/storage/Settings.h"
#include "engine/ui/Text.h"
#include "game/core/StaticVariables.h"
#include "game/promo/AdManager.h"
#include "game/promo/InGameSample.h"

using namespace gw;
using testing::HasSubstr;

namespace {

// The kit demo as a launch reaches it: "Startup" with the kit, then a demo
// scene loaded by name, driven by taps.
struct KitDemoScenesTest : test::SceneFixture {
    void SetUp() override {
        SceneFixture::SetUp();
        InGameSample::CurrentLvl = 1;
        DeviceClock::setOffset({});
        UrlOpener::clearOpened();
        ShareSheet::clear();
    }
    void TearDown() override {
        DeviceClock::setOffset({});
        SceneFixture::TearDown();
    }
    void launch(DeviceKind device = DeviceKind::Desktop) {
        Device::setKind(device);
        SceneManager::LoadScene("Startup");
        engine.frame();
    }
    static std::string text(const char* path) {
        GameObject* go = GameObject::Find(path, true);
        EXPECT_NE(go, nullptr) << path;
        const Text* t = go ? go->GetComponent<Text>() : nullptr;
        return t ? t->text : std::string();
    }
};

TEST_F(KitDemoScenesTest, a_fresh_demo_balance_of_100_becomes_1100_with_one_menu_video_and_the_game_coins_stay) {
    launch();
    for (const char* scene : {"LevelSelectionSample", "UpgradeSample", "MenuSample"})
        play(fmt::format("load \"{}\"\nexpect text {}/CoinsTxt \"Coins:100\"\n", scene, scene));
    // The desktop grants the video at once through the ad facade.
    play("tap MenuSample/Btn_WatchVideo\n"
         "pref expect MyCoins 1100\nexpect text MenuSample/CoinsTxt \"Coins:1100\"\n"
         "expect active CoinsAddedPopUp\nexpect text CoinsAddedPopUp/PopUp/Desc \"Thank you for Watching!\"\n"
         "expect text RewardDesc \"1000\"\n");
    // Its claim pays the rest of what the toast announces (the kit's 250), into the demo's balance.
    play("wait 2.6\ntap CoinsAddedPopUp/PopUp/ClaimBtn\nexpect text ToastTxt \"1250 coins added successfully\"\n"
         "pref expect MyCoins 1350\nexpect inactive CoinsAddedPopUp\n"
         "load \"LevelSelectionSample\"\nexpect text LevelSelectionSample/CoinsTxt \"Coins:1350\"\n"
         "tap LevelSelectionSample/Btn_AddCoins\nexpect text LevelSelectionSample/CoinsTxt \"Coins:1450\"\n");
    EXPECT_FALSE(Settings::HasKey("TotalCoins"));
}

TEST_F(KitDemoScenesTest, the_demo_game_runs_from_menu_to_level_end_and_reports_to_the_kit) {
    launch();
    play("load \"MenuSample\"\nlog clear\ntap Btn_PlayClick\nframes 1\nexpect scene \"LevelSelectionSample\"\n"
         "expect log \"Kit action Menu_Play at level 1\"\n"
         "tap Btn_Level3\nframes 1\nexpect scene \"UpgradeSample\"\n"
         "tap Btn_BackClick\nframes 1\nexpect scene \"LevelSelectionSample\"\ntap Btn_Level3\nframes 1\n"
         "tap Btn_Car2\nframes 1\nexpect scene \"InGameSample\"\nexpect text LvlNo \"Level3\"\n");
    // The level's end buttons answer only after three seconds.
    play("tap LCBtn\nexpect inactive LevelCompleteSample\nwait 3\ntap LCBtn\nexpect active LevelCompleteSample\n"
         "expect text LevelCompleteSample/PopUp/CoinsTxt \"Reward:1000\"\nexpect log \"Kit action Lvl_Win at level 3\"\n");
    // Its panel springs down from 1000 units above its place.
    const Transform& panel = GameObject::Find("LevelCompleteSample/PopUp", true)->transform();
    EXPECT_GT(panel.localPosition().y, 500);
    play("wait 0.5\n");
    EXPECT_NEAR(panel.localPosition().y, 0, 0.01f);
    // Doubling works on the shown reward only.
    play("tap Btn_WatchVideoDoubleReward\nexpect text LevelCompleteSample/PopUp/CoinsTxt \"Reward:2000\"\n"
         "pref expect MyCoins absent\n"
         "tap Btn_NextBtnClick\nframes 1\nexpect scene \"InGameSample\"\nexpect text LvlNo \"Level4\"\n"
         "expect inactive LevelCompleteSample\n");
    play("log clear\nwait 3\ntap LFBtn\nexpect active LevelFailSample\nexpect log \"Kit action Lvl_Fail at level 4\"\n"
         "wait 0.5\ntap LevelFailSample/PopUp/Btn_RetryBtnClick\nframes 1\nexpect inactive LevelFailSample\n"
         "expect text LvlNo \"Level4\"\nwait 3\ntap LFBtn\nwait 0.5\ntap LevelFailSample/PopUp/Btn_Close\nframes 1\n"
         "expect scene \"MenuSample\"\n"
         "tap Btn_AdsCheckButtonClick\nframes 1\nexpect scene \"AdsCheckPage\"\ntap Btn_BackClick\nframes 1\n"
         "expect scene \"MenuSample\"\n");
}

TEST_F(KitDemoScenesTest, the_smallest_window_reaches_the_demo_buttons_at_its_edges) {
    Screen::setSize(800, 480);
    launch();
    play("load \"MenuSample\"\nlog clear\ntap Btn_ShowIronSourceVideoAd\ntap Btn_AdsCheckButtonClick\nframes 1\n"
         "tap house-mrec/Btn_Show\nexpect log \"AdsCheckPage: house-mrec is not loaded\"\ntap Btn_BackClick\nframes 1\n"
         "tap Btn_PlayClick\nframes 1\ntap Btn_Level10\nframes 1\ntap Btn_Car3\nframes 1\nexpect text LvlNo \"Level10\"\n"
         "wait 3\ntap LFBtn\nwait 0.5\ntap LevelFailSample/PopUp/Btn_Close\nframes 1\nexpect scene \"MenuSample\"\n");
}

TEST_F(KitDemoScenesTest, the_menu_buttons_reach_the_kit) {
    launch();
    play("load \"MenuSample\"\n");
    AdManager& kit = *AdManager::instance;
    play("tap Btn_ShowRewardVideoAd\nexpect text ToastTxt \" Rewarded \"\n");
    play("tap Btn_HideBannerAd\n");
    EXPECT_FALSE(kit.IsShowBannerAd);
    EXPECT_TRUE(kit.IsForceHideBannerAd);
    play("tap Btn_CheckNShowBannerAd\n");
    EXPECT_TRUE(kit.IsShowBannerAd);
    EXPECT_FALSE(kit.IsForceHideBannerAd);
    play(fmt::format("tap Btn_MoreGamesClick\nexpect opened \"{}\"\n", kit.Setup.MoreGamesUrl));
    play("tap Btn_FBShareClick\n");
    EXPECT_FALSE(ShareSheet::clipboard().empty());
    // The stand-ins for services this game has not got are there and harmless.
    play("log clear\ntap Btn_LBClick\ntap Btn_ShowIronSourceVideoAd\nexpect nolog \"error\"\nexpect scene \"MenuSample\"\n");
}

TEST_F(KitDemoScenesTest, the_demo_menu_reports_itself_to_the_kit_once_the_menu_ad_delay_has_passed) {
    launch();
    play("wait 3.5\nexpect scene \"0_Menu\"\nclock advance 25\nload \"MenuSample\"\nwait 0.9\n"
         "expect inactive DailyGiftPage\nwait 0.2\nexpect active DailyGiftPage\nexpect log \"Kit page 0 at level 1\"\n");
    // With the other game's picture downloaded, the picture comes first and the gift waits for the next visit.
    play("wait 2.5\ntap DailyGiftPage/PopUp/CloseBtn\nexpect inactive DailyGiftPage\n"
         "clock advance 25\npromo pictures 0\nload \"MenuSample\"\nwait 2.5\n"
         "expect active MenuAdPage\nexpect inactive DailyGiftPage\n");
}

TEST_F(KitDemoScenesTest, the_count_displays_show_launches_and_page_reports_but_never_a_menu_count) {
    launch();
    play("kit page LvlSelection\nkit page LvlSelection\nkit page Menu\nkit page Menu\n");
    const struct {
        const char* scene;
        const char* counts;
    } cases[] = {
        {"MenuSample", "expect text SessionCountTxt \"SessionCount=1\"\nexpect text PageNavigationCountTxt \"PageNavigationCount=0\"\n"},
        {"LevelSelectionSample", "expect text PageNavigationCountTxt \"PageNavigationCount=3\"\n"},
        {"UpgradeSample", "expect text PageNavigationCountTxt \"PageNavigationCount=0\"\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scene);
        play(fmt::format("load \"{}\"\nwait 0.4\nexpect text PageNavigationCountTxt \"\"\nwait 0.2\n{}", c.scene, c.counts));
    }
}

TEST_F(KitDemoScenesTest, the_ads_check_page_shows_the_ad_layer_and_loads_and_shows_each_unit) {
    launch(DeviceKind::Phone);
    play("wait 3.5\nload \"AdsCheckPage\"\nframes 1\n");
    EXPECT_THAT(text("ConsentTxt"), HasSubstr("Consent: not required"));
    EXPECT_THAT(text("ConsentTxt"), HasSubstr("Ad SDK: started"));
    EXPECT_THAT(text("SwitchesTxt"), HasSubstr("RewardedInterstitialAd on\nAppOpenAd on\nMRECAd on\nHeavyAds on"));
    // Offline: the kit's reset values, and the reset's action switches for a win and a loss.
    EXPECT_THAT(text("DocumentTxt"), HasSubstr("Reader done: yes\nVersion: live -1"));
    EXPECT_THAT(text("DocumentTxt"), HasSubstr("Rotation: ads 1_2, videos 1_2, banners 1_2"));
    EXPECT_THAT(text("DocumentTxt"), HasSubstr("Actions (pages): 000011000"));
    EXPECT_THAT(text("NotificationsTxt"), testing::MatchesRegex("#[0-9]+ in 2[34]h [0-9]+m: .*"));
    EXPECT_THAT(text("AnalyticsTxt"), HasSubstr("App_First_Install"));

    // The page's own banner goes when the page does.
    play("expect text house-banner/StateTxt \"not loaded\"\ntap house-banner/Btn_Load\nexpect text house-banner/StateTxt \"loading\"\nwait 1\n"
         "expect text house-banner/StateTxt \"loaded, shown\"\nexpect active HouseAdBanner\n"
         "tap house-banner/Btn_Show\nexpect text house-banner/StateTxt \"loaded, hidden\"\nexpect inactive HouseAdBanner\n"
         "tap house-banner/Btn_Show\nexpect active HouseAdBanner\n"
         "tap Btn_BackClick\nframes 2\nexpect scene \"MenuSample\"\n");
    EXPECT_EQ(GameObject::Find("HouseAdBanner", true), nullptr);
    play("load \"AdsCheckPage\"\nframes 1\ntap house-interstitial/Btn_Load\nwait 1\nexpect text house-interstitial/StateTxt \"loaded\"\n"
         "tap house-interstitial/Btn_Show\nexpect active HouseAdFullScreen\nwait 5.1\nad close\nframes 1\n"
         "expect text house-interstitial/StateTxt \"not loaded\"\n");
    play("ad fail next\ntap house-interstitial/Btn_Load\nwait 1\nexpect text house-interstitial/StateTxt \"failed (2: Network error.)\"\n"
         "tap house-interstitial/Btn_Load\nwait 1\nexpect text house-interstitial/StateTxt \"loaded\"\n");
}

TEST_F(KitDemoScenesTest, before_the_ad_sdk_starts_the_ads_check_page_loads_nothing) {
    launch();
    play("load \"AdsCheckPage\"\nframes 1\ntap house-rewarded/Btn_Load\n"
         "expect text house-rewarded/StateTxt \"not loaded (the ad SDK has not started)\"\n");
    EXPECT_THAT(text("ConsentTxt"), HasSubstr("Ad SDK: not started"));
}

}  // namespace
