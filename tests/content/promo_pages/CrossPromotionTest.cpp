/*
 * Plays the cross-promotion pages as a player would: the exit prompt, the other-game tile, the
 * menu picture, the daily reminders and the toasts. Tests launch the start-up scene to get a kit,
 * drive the game with short scripts passed to play(), and then compare components, settings,
 * opened addresses and log lines. Settings and the kit outlive a scene load, so tests that loop
 * over cases destroy the kit and set the stored values they need before launching again.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <fmt/format.h>

#include "tests/content/scenes/SceneFixture.h"
#include "engine/core/Core.h"
#include "engine/device/Activity.h"
#include "engine/device/LocalNotifications.h"
#include "engine/device/UrlOpener.h"
#include "engine/storage/Settings.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/GameManager.h"
#include "game/promo/AdManager.h"
#include "game/promo_pages/ExitPopUp.h"
#include "game/promo_pages/MenuAdPage.h"
#include "game/promo_pages/ToastHandler.h"

using namespace gw;

namespace {

// The kit as a launch makes it, with its pages in the persistent canvas.
struct CrossPromotionTest : test::SceneFixture {
    // The opened addresses and the activity's state are static, so an earlier test's would
    // otherwise be counted in this one.
    void SetUp() override {
        SceneFixture::SetUp();
        UrlOpener::clearOpened();
        Activity::reset();
    }
    // The frame lets the scene load take place before `instance` is read. The reference is good
    // until the kit is destroyed, so loops take a new one from each launch.
    AdManager& launch() {
        SceneManager::LoadScene("Startup");
        engine.frame();
        return *AdManager::instance;
    }
    // Lines of the log holding any of `texts`, in order, each shortened to the text it holds.
    static std::vector<std::string> logged(const std::vector<std::string>& texts) {
        std::vector<std::string> out;
        // Log lines set the order and `texts` just filters, so the result shows the order in which
        // things happened. A line holding two of the texts is listed twice.
        for (const auto& l : Log::captured())
            for (const auto& t : texts)
                if (l.text.find(t) != std::string::npos) out.push_back(t);
        return out;
    }
    // Returns the bare pointer so that callers can compare it with the kit's own texture; an image
    // without a sprite gives null.
    static const Texture* shown(const char* image) {
        const Image* img = GameObject::Find(image, true)->GetComponent<Image>();
        return img->sprite ? img->sprite->texture.get() : nullptr;
    }
};

TEST_F(CrossPromotionTest, the_back_key_pauses_play_and_gives_back_only_the_time_it_took) {
    launch();
    StaticVariables::_iSelectedLevel(1);
    play("load \"Haunted School\"\nwait 2.5\nexpect state GamePlay\n");
    // In play: the prompt stops the game, a second press closes it and play runs.
    play("key tap Escape\nframes 1\nexpect active PopUp_NoAd\nexpect timescale 0\nkey tap Escape\nframes 1\n"
         "expect inactive PopUp_NoAd\nexpect timescale 1\nexpect state GamePlay\n");
    // Paused: the prompt opens over the pause page and, closed, leaves the game paused.
    play("tap Btn_Showpauseset\nexpect timescale 0\nkey tap Escape\nframes 1\nexpect active PopUp_NoAd\n"
         "tap PopUp_NoAd/Box/Btn_NoClick\nexpect inactive PopUp_NoAd\nexpect timescale 0\nexpect active Pauseset\n");
    // The prompt was opened over a game that was already stopped and must not remember that after
    // closing, or the next prompt, opened in running play, would leave the time scale at 0.
    EXPECT_FALSE(ExitPopUp::instance->IsTimeScalezeroAlready);
    // Back in play, the prompt pauses again as it did the first time.
    play("tap Btn_Hidepauseset\nexpect timescale 1\nkey tap Escape\nframes 1\nexpect timescale 0\n"
         "tap PopUp_NoAd/Box/Btn_NoClick\nexpect timescale 1\nwait 1\nexpect state GamePlay\n");
    EXPECT_FALSE(Activity::finished());
}

TEST_F(CrossPromotionTest, the_prompt_covers_the_level_and_yes_leaves_the_game) {
    launch();
    StaticVariables::_iSelectedLevel(1);
    play("load \"Haunted School\"\nwait 2.5\nkey tap Escape\nframes 1\n");
    // The level's controls are under the prompt's shade, out of a finger's reach.
    ScenarioRunner runner(engine);
    // Goes through the runner directly because a failed tap is the wanted outcome here, and its
    // message has to be examined.
    const auto covered = runner.tap("Btn_Showpauseset");
    EXPECT_EQ(covered.kind, ScenarioRunner::Outcome::Failed);
    EXPECT_NE(covered.message.find("covered by PopUp_NoAd"), std::string::npos) << covered.message;
    play("tap PopUp_NoAd/Box/Btn_YesClick\n");
    EXPECT_EQ(Activity::movedToBackCount(), 1);
    EXPECT_TRUE(Activity::finished());
    EXPECT_TRUE(engine.quitRequested());
}

TEST_F(CrossPromotionTest, the_exit_picture_shows_when_the_ads_allow_it_and_opens_its_link) {
    for (int adsOn : {1, 0}) {
        SCOPED_TRACE(adsOn);
        Settings::openInMemory();
        // A kit from the previous round would still be `instance`. It is destroyed, and the frame
        // lets that finish, before launch() builds a new one.
        if (AdManager::instance) Object::Destroy(AdManager::instance->gameObject());
        engine.frame();
        UrlOpener::clearOpened();
        AdManager& kit = launch();
        // Set after the launch, which builds the kit's configuration, and before the pictures and
        // the Escape key that depend on it.
        kit.M_Ad_Configs.IsAdsOn = adsOn;
        play("promo pictures 3\nkey tap Escape\nframes 1\n");
        if (adsOn) {
            EXPECT_EQ(shown("ExitAdImg_L"), kit.ExitAdTexture.get());
            play("expect active PopUp_Ad_Landscape\nexpect inactive PopUp_NoAd\ntap ExitAdImg_L\n"
                 "expect opened \"https://games.example/exit-ad\"\nexpect log \"ExitadLink=https://games.example/exit-ad\"\n");
        } else {
            // No picture went onto the prompt: the plain one asks instead of an empty frame.
            play("expect inactive PopUp_Ad_Landscape\nexpect active PopUp_NoAd\n");
        }
        play("key tap Escape\nframes 1\nexpect inactive PopUp_Ad_Landscape\nexpect inactive PopUp_NoAd\nexpect timescale 1\n");
    }
}

TEST_F(CrossPromotionTest, the_other_game_tile_shows_the_next_picture_and_wraps) {
    // The tile moves one past the stored index: 0 gives 1, while 2 of three tiles wraps to 0. An
    // absent index starts at 0, and 7 with two tiles, which is out of range, also ends at 0. With
    // no tiles the button stays hidden and the stored 1 is left alone.
    const struct {
        int tiles;
        int stored;  // "LastShownMGIndex" before the menu opens; -1 absent
        int shownIndex;
        bool visible;
    } cases[] = {{3, 2, 0, true}, {3, -1, 0, true}, {3, 0, 1, true}, {2, 7, 0, true}, {0, 1, 1, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(fmt::format("{} tiles, stored {}", c.tiles, c.stored));
        Settings::openInMemory();
        if (c.stored >= 0) Settings::SetInt("LastShownMGIndex", c.stored);
        if (AdManager::instance) Object::Destroy(AdManager::instance->gameObject());
        engine.frame();
        UrlOpener::clearOpened();
        AdManager& kit = launch();
        play(fmt::format("promo pictures {}\nwait 3.5\nexpect scene \"0_Menu\"\nwait 1.5\n", c.tiles));
        EXPECT_EQ(Settings::GetInt("LastShownMGIndex", -1), c.visible ? c.shownIndex : c.stored);
        if (!c.visible) {
            play("expect inactive Btn_MGBtnClick\n");
            continue;
        }
        EXPECT_EQ(shown("OtherGameImage"), kit.MgImgList[size_t(c.shownIndex)].get());
        // The first wait leads to the menu and the second gives the tile time to reach full size
        // before it is tapped.
        EXPECT_EQ(GameObject::Find("Btn_MGBtnClick", true)->transform().localScale(), glm::vec3(1));
        play(fmt::format("tap Btn_MGBtnClick\nexpect opened \"https://games.example/game{0}\"\n"
                         "expect log \"MGBtnClick url=https://games.example/game{0}\"\nexpect inactive Btn_MGBtnClick\n",
                         c.shownIndex));
    }
}

TEST_F(CrossPromotionTest, the_rotation_moves_on_with_every_visit_to_the_menu) {
    launch();
    play("promo pictures 3\nwait 3.5\nwait 1\n");
    // The launch's own visit to the menu supplies the first value, 0, and the three loads that
    // follow give 1, 2 and 0.
    std::vector<int> seen{Settings::GetInt("LastShownMGIndex", -1)};
    for (int visit = 0; visit < 3; ++visit) {
        play("load \"0_Menu\"\nwait 1\n");
        seen.push_back(Settings::GetInt("LastShownMGIndex", -1));
    }
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, 0}));
}

TEST_F(CrossPromotionTest, the_menu_picture_opens_after_its_delay_and_reports_each_step) {
    AdManager& kit = launch();
    play("promo pictures 1\nwait 3.5\nexpect scene \"0_Menu\"\n");
    // The second argument is the delay in seconds: the page is still closed after 0.9 and open
    // after 1.1.
    kit.RunActions(AdManager::PageType::Menu, 1);
    play("wait 0.9\nexpect inactive MenuAdPage\nwait 0.2\nexpect active MenuAdPage\n");
    EXPECT_EQ(shown("MenuAdImg"), kit.MenuAdTexture.get());
    // About 0.1 s after opening the picture has barely begun to fade in; 1.2 s later it must be
    // opaque.
    EXPECT_LT(MenuAdPage::instance->MenuAdImg->color.a, 0.2f);
    // The close button waits its 2.5 s, then springs in.
    play("wait 1.2\n");
    EXPECT_EQ(MenuAdPage::instance->MenuAdImg->color.a, 1);
    // About 1.3 s after opening the button is still at scale 0. The next wait goes past the 2.5 s
    // mark and leaves time for the spring to settle.
    EXPECT_EQ(MenuAdPage::instance->CloseBtn->transform().localScale().x, 0);
    play("wait 2\n");
    EXPECT_EQ(MenuAdPage::instance->CloseBtn->transform().localScale(), glm::vec3(1));
    Log::clearCaptured();
    play("tap MenuAdImg\nexpect inactive MenuAdPage\nexpect opened \"https://games.example/menu-ad\"\n");
    // The same four texts serve as filter and as expected order: the link is logged and opened
    // before the two events are reported.
    EXPECT_EQ(logged({"MenuAdLink=https://games.example/menu-ad", "Opening address https://games.example/menu-ad",
                      "Analytics event: MenuAd_ForceClose", "Analytics event: MenuAd_Clicks"}),
              (std::vector<std::string>{"MenuAdLink=https://games.example/menu-ad", "Opening address https://games.example/menu-ad",
                                        "Analytics event: MenuAd_ForceClose", "Analytics event: MenuAd_Clicks"}));
    // Opened from the page's binding and closed with its button instead.
    MenuAdPage::instance->gameObject()->SendMessage("Open");
    // Without this the MenuAd_Clicks event of the earlier tap would still be in the log and break
    // the "nolog" check.
    Log::clearCaptured();
    play("wait 4\ntap CloseBtn\nexpect inactive MenuAdPage\nexpect log \"Analytics event: MenuAd_Close\"\n"
         "expect nolog \"MenuAd_Clicks\"\n");
}

TEST_F(CrossPromotionTest, every_start_replaces_the_reminders_with_one_a_day_from_the_stored_index) {
    // Reminder i is due after 24 * (i + 1) hours, for i from the stored index to 6. Index 5
    // therefore leaves 144 and 168, and index 9 leaves none. A stop value of 1 sets the index back
    // to 0, so all seven are scheduled again.
    const struct {
        int stop;
        int timerIndex;
        std::vector<int> hours;
    } cases[] = {{0, 0, {24, 48, 72, 96, 120, 144, 168}}, {0, 5, {144, 168}}, {1, 5, {24, 48, 72, 96, 120, 144, 168}}, {0, 9, {}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(fmt::format("stop {} index {}", c.stop, c.timerIndex));
        Settings::SetInt("Stopnotification", c.stop);
        Settings::SetInt("Notificationtimerindex", c.timerIndex);
        if (AdManager::instance) Object::Destroy(AdManager::instance->gameObject());
        engine.frame();
        launch();
        ASSERT_TRUE(std::filesystem::exists(LocalNotifications::schedulePath()));
        const std::vector<LocalNotification> kept = LocalNotifications::scheduled();
        std::vector<int> hours;
        for (const LocalNotification& n : kept) hours.push_back(int(n.delay.count() / 3600));
        EXPECT_EQ(hours, c.hours);
        EXPECT_EQ(Settings::GetInt("Notificationtimerindex", -1), c.stop ? 0 : c.timerIndex);
        std::vector<std::string> messages;
        for (const LocalNotification& n : kept) {
            EXPECT_GE(n.id, 0);
            EXPECT_EQ(n.title, "Gravewake");
            // An ASSERT because the next line reads the first character; the length must also
            // exceed 1 so that a lone space does not count as a message.
            ASSERT_GT(n.message.size(), 1u);
            EXPECT_EQ(n.message[0], ' ');
            EXPECT_EQ(n.ticker, "Ticker");
            EXPECT_TRUE(n.sound && n.vibrate && n.lights);
            EXPECT_EQ(n.smallIcon, "bell");
            EXPECT_EQ(n.smallIconColor, Color(0, 0.5f, 0, 1));
            EXPECT_EQ(n.largeIcon, "app_icon");
            messages.push_back(n.message);
        }
        // Each reminder says something of its own.
        std::sort(messages.begin(), messages.end());
        // unique() compares neighbours, so the sort has to come first; it returns end() when no
        // two messages are equal.
        EXPECT_EQ(std::unique(messages.begin(), messages.end()), messages.end());
    }
    play("expect notifications 0\n");
}

TEST_F(CrossPromotionTest, a_second_toast_in_the_same_frame_replaces_the_first_and_fades_in_afresh) {
    launch();
    play("wait 1\n");
    AdManager::ShowToast("Locked Level");
    play("wait 0.5\n");
    EXPECT_EQ(ToastHandler::Instance->Fade->alpha, 1);
    AdManager::ShowToast("You have insufficient coins");
    AdManager::ShowToast("Coins Added Successfully!");
    engine.frame();
    // The first toast had reached full opacity, so a low alpha one frame later shows that the fade
    // began again and did not carry on from 1.
    EXPECT_LT(ToastHandler::Instance->Fade->alpha, 0.3f);
    play("expect text ToastTxt \"Coins Added Successfully!\"\nwait 0.3\n");
    EXPECT_EQ(ToastHandler::Instance->Fade->alpha, 1);
}

}  // namespace
