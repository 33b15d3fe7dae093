/*
 * Runs the launch and the menu, level and pause pages on a simulated phone and checks which ad
 * views are on screen at each point. The house network's banner and medium rectangle are looked up
 * by object name, so the tests see what the ad layer really created or destroyed. Further tests
 * cover the full-screen switch at the first start and the panels that open and close by message.
 */
#include <gtest/gtest.h>

#include <string>

#include "tests/content/scenes/SceneFixture.h"
#include "engine/core/Core.h"
#include "engine/device/Device.h"
#include "engine/device/Screen.h"
#include "engine/storage/Settings.h"
#include "game/ads/BannerPlacement.h"
#include "game/ads/RemoteConfigHandler.h"
#include "game/core/StaticVariables.h"

namespace gw {
namespace {

// The ad layer as "Startup" places it, on a phone, so the house network runs
// the whole flow: the consent step settles (outside the EEA), the SDK starts
// and the menu opens three seconds after the launch.
struct AdPlacementTest : test::SceneFixture {
    void SetUp() override {
        SceneFixture::SetUp();
        Device::setKind(DeviceKind::Phone);
    }
    void launch() { play("load \"Startup\"\nwait 3.5\nexpect scene \"0_Menu\"\n"); }
    // Gives null both for a missing object and for one hidden by itself or a parent. Where
    // destruction matters, the tests use a held Ref or a Find that includes inactive objects.
    static GameObject* shown(const char* name) {
        GameObject* go = GameObject::Find(name);
        return go && go->activeInHierarchy() ? go : nullptr;
    }
};

TEST_F(AdPlacementTest, the_menu_shows_the_banner_after_its_bar_and_the_showroom_takes_it_down_until_it_closes) {
    launch();
    EXPECT_FALSE(shown("HouseAdBanner")) << "the banner came before the menu's bar filled";
    play("wait 2.5\n");
    // The Ref turns false once its object is destroyed, which lets the check below tell a
    // destroyed banner from a hidden one.
    const Ref<GameObject> first(shown("HouseAdBanner"));
    ASSERT_TRUE(first);
    play("tap Btn_Play\nwait 0.6\ntap Btn_Level_1\nwait 0.3\nexpect active GunPage\n");
    EXPECT_FALSE(first) << "a hidden banner is destroyed, so the next one is a fresh view";
    EXPECT_FALSE(shown("HouseAdBanner"));
    play("tap Btn_CloseGunSel\nwait 1\n");
    EXPECT_TRUE(shown("HouseAdBanner")) << "no banner came back with the gun page closed";
}

TEST_F(AdPlacementTest, the_menus_bar_goes_with_the_menu_and_brings_no_banner_into_a_level) {
    launch();
    StaticVariables::_iSelectedLevel(1);
    // Three seconds are longer than the 2.5 s after which the menu test finds its banner, so a bar
    // that outlived the menu would have brought one by now.
    play("load \"Haunted School\"\nwait 3\nexpect state GamePlay\n");
    EXPECT_FALSE(shown("MenuLoadingBar"));
    EXPECT_FALSE(shown("HouseAdBanner"));
}

TEST_F(AdPlacementTest, a_reward_pop_up_is_clear_of_the_banner_while_it_shows) {
    launch();
    play("wait 2.5\n");
    ASSERT_TRUE(shown("HouseAdBanner"));
    play("clock advance 25\nkit page Menu\nexpect active DailyGiftPage\n");
    EXPECT_FALSE(shown("HouseAdBanner"));
    // The close button grows in only after 2.5 s, so an earlier tap would miss it.
    play("wait 3\ntap DailyGiftPage/PopUp/CloseBtn\nwait 1\nexpect inactive DailyGiftPage\n");
    EXPECT_TRUE(shown("HouseAdBanner"));
}

TEST_F(AdPlacementTest, the_pause_page_carries_a_medium_rectangle_unless_its_switch_is_off) {
    launch();
    StaticVariables::_iSelectedLevel(1);
    play("load \"Haunted School\"\nwait 1\ntap Btn_Showpauseset\nwait 1\nexpect active Pauseset\n");
    EXPECT_TRUE(shown("HouseAdMrec"));
    play("tap Btn_Hidepauseset\nframes 2\n");
    EXPECT_FALSE(GameObject::Find("HouseAdMrec", true)) << "the medium rectangle outlived its page";
    // Switched off in the middle of a level, with no reload, so the next opening of the pause page
    // must already follow it.
    RemoteConfigHandler::Instance->MRECAd = false;
    play("tap Btn_Showpauseset\nwait 1\nexpect active Pauseset\n");
    EXPECT_FALSE(GameObject::Find("HouseAdMrec", true));
    play("tap Btn_Hidepauseset\nframes 2\nexpect state GamePlay\n");
}

TEST_F(AdPlacementTest, the_first_start_on_a_phone_leaves_full_screen_for_a_second_and_later_starts_leave_it_be) {
    Screen::fullScreen(true);
    play("load \"Startup\"\nframes 2\n");
    EXPECT_FALSE(Screen::fullScreen());
    play("wait 1.1\n");
    EXPECT_TRUE(Screen::fullScreen());
    EXPECT_EQ(Settings::GetInt(FullScreenController::kDoneKey, 0), 1);
    // The kit stays for the run, so a second start is a second controller.
    Screen::fullScreen(false);
    GameObject::Create("Second start")->AddComponent<FullScreenController>();
    play("wait 1.1\n");
    EXPECT_FALSE(Screen::fullScreen());
}

TEST_F(AdPlacementTest, the_native_ad_and_ad_break_panels_open_and_close_by_their_bindings) {
    play("load \"Startup\"\nframes 1\n");
    GameObject* native = GameObject::Find("NativeAdPanel", true);
    GameObject* pop = GameObject::Find("AdBreakPop", true);
    ASSERT_TRUE(native && pop);
    EXPECT_FALSE(native->activeSelf());
    EXPECT_FALSE(pop->activeSelf());
    // The panel is inactive at this point, so the message has to reach components on an inactive
    // object for it to open at all.
    pop->SendMessage("Open");
    EXPECT_TRUE(pop->activeSelf());
    EXPECT_TRUE(AdBreakPopHandler::Instance->IsOpened);
    pop->SendMessage("Close");
    EXPECT_FALSE(AdBreakPopHandler::Instance->IsOpened);
    native->SendMessage("Open");
    play("expect active NativeAdPanel\ntap Btn_CloseNativeAd\nframes 1\nexpect inactive NativeAdPanel\n");
}

}  // namespace
}  // namespace gw
