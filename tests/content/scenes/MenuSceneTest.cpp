/*
 * Walks the menu the way a player does, from the main page through level selection, gun page and
 * character page to the loading bar, and checks page visibility, stored settings, purchases,
 * analytics entries and sound. openMenu() and openGunPage() bring the scene to a known page, and
 * values set in StaticVariables before them decide what that page shows. Gun and character ids are
 * one-based in the stored settings and in UpgradeManager, while the gun table and the object lists
 * are zero-based, hence the many + 1. Purchase tests open a new settings store for each case, so
 * that one case's coins and guns do not leak into the next.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include <fmt/format.h>

#include "tests/content/scenes/SceneFixture.h"
#include "tests/support/FaultyDisk.h"
#include "content/LevelTable.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Core.h"
#include "engine/storage/Settings.h"
#include "engine/ui/Image.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/core/SoundManager.h"
#include "game/core/StaticVariables.h"
#include "game/menus/LevelLoadingBar.h"
#include "game/menus/LevelSelectionHandler.h"
#include "game/menus/MenuHandler.h"
#include "game/menus/UpgradeManager.h"
#include "game/promo/AdManager.h"

using namespace gw;

namespace {

// The menu scene as the game builds it, driven by taps through the event
// system (the scenario commands a player's fingers go through).
struct MenuSceneTest : test::SceneFixture {
    // Reloads the scene each time, so a second call within a test shows what the menu reads back
    // from the stored settings.
    void openMenu() { play("load \"0_Menu\"\nwait 0.3\nexpect active MainPage\n"); }
    // From the main page through level selection to the gun page of `level`.
    void openGunPage(int level = 1) {
        // The level has to be open already: a tap on a locked card stays on level selection and
        // the script would fail at GunPage. Callers that want a level above 1 raise the unlock
        // count first.
        openMenu();
        play(fmt::format("tap Btn_Play\nwait 0.6\ntap Btn_Level_{}\nwait 0.3\nexpect active GunPage\n", level));
    }
    static UpgradeManager& upgrades() { return *UpgradeManager::_instance; }
    // Looked up on each call, because openMenu() loads the scene again and a handler kept from
    // before belongs to the earlier load.
    static LevelSelectionHandler& levels() { return *MenuHandler::_instance->mg_LvlSel->GetComponent<LevelSelectionHandler>(); }
    static const std::string& text(const Ref<Text>& t) { return t->text; }
    // Adds one for each captured entry that contains the text, so callers can check that an event
    // was logged exactly once, or not at all.
    static int logged(std::string_view s) {
        int n = 0;
        for (const auto& l : Log::captured()) n += l.text.find(s) != std::string::npos;
        return n;
    }
    // The first gun after gun 1 sold for coins, and the first unlocked by videos (0-based).
    static int coinGun() {
        // Read from the level table so that a change of prices does not break the tests. The
        // search starts at index 1 because gun 1 is owned from the start. It returns -1 when no
        // gun fits, so callers assert on the result before they index with it.
        const auto& guns = content::LevelTable::get().guns;
        for (size_t i = 1; i < guns.size(); ++i)
            if (guns[i].videos == 0 && guns[i].price > 0) return int(i);
        return -1;
    }
    static int videoGun() {
        // A gun counts as a video gun by its number of videos alone, whatever its price says.
        const auto& guns = content::LevelTable::get().guns;
        for (size_t i = 1; i < guns.size(); ++i)
            if (guns[i].videos > 0) return int(i);
        return -1;
    }
    // The kit as a launch leaves it, surviving into the menu.
    AdManager& kit() {
        // Must run before the menu is opened: the kit is created in the Startup scene, and later
        // loads rely on it living on.
        play("load \"Startup\"\n");
        return *AdManager::instance;
    }
};

// Presses the switch twice in quick succession, then once, then once more from the settings page.
// Both pages have to follow the one stored status.
TEST_F(MenuSceneTest, the_sound_switch_toggles_once_per_press_even_twice_within_a_tenth) {
    openMenu();
    // Two taps take four frames, well inside the 0.1 s the toggle waits.
    play("tap MainPage/Btn_Sound\ntap MainPage/Btn_Sound\nwait 0.3\n");
    // Two toggles lead back to the start, 1 to 0 to 1. Had the second press been swallowed during
    // the wait, the status would be 0 here.
    EXPECT_EQ(StaticVariables::_iSoundStatus(), 1);
    EXPECT_TRUE(MenuHandler::_instance->Text_SoundOn->activeSelf());
    const AudioSource& effects = *SoundManager::Instance->m_AudioSource;
    EXPECT_EQ(effects.clip, SoundManager::Instance->m_SoundManager.AudioClips[0]);
    play("tap MainPage/Btn_Sound\nwait 0.3\nexpect inactive Text_SoundOn\nexpect active Text_SoundOff\n");
    EXPECT_EQ(StaticVariables::_iSoundStatus(), 0);
    // Muting acts on the listener's volume, so it covers all sources at once.
    EXPECT_EQ(AudioListener::volume(), 0.f);
    // The settings page shows the same switch.
    play("tap Btn_Settings\nwait 0.3\nexpect active SettingsPage\nexpect active Text_SettingsSoundOff\n"
         "tap SettingsPage/Panel/Btn_Sound\nwait 0.3\nexpect active Text_SettingsSoundOn\n");
    // The press happened on the settings page, yet the label of the main page must have changed as
    // well.
    EXPECT_TRUE(MenuHandler::_instance->Text_SoundOn->activeSelf());
    EXPECT_EQ(StaticVariables::_iSoundStatus(), 1);
    EXPECT_EQ(AudioListener::volume(), 1.f);
}

// The status is stored before the menu opens, so the mute has to be applied on load and not by a
// press. The music still runs and loops under the zero volume, which is why the test checks both
// the source and the listener.
TEST_F(MenuSceneTest, a_muted_player_hears_nothing_though_the_menu_music_runs) {
    StaticVariables::_iSoundStatus(0);
    openMenu();
    EXPECT_EQ(AudioListener::volume(), 0.f);
    const AudioSource& music = *SoundManager::Instance->m_BGAudioSource;
    EXPECT_TRUE(music.isPlaying());
    EXPECT_TRUE(music.loop);
    EXPECT_EQ(music.clip, SoundManager::Instance->m_SoundManager.BGClips[0]);
}

TEST_F(MenuSceneTest, the_settings_slider_and_the_pause_slider_share_the_aim_sensitivity) {
    // Set before the menu opens, because the slider takes its position from the stored value on
    // the way in.
    StaticVariables::_iAimSensitivity(80);
    openMenu();
    play("tap Btn_Settings\nwait 0.3\n");
    Slider& slider = *MenuHandler::_instance->_sensitivitySlider;
    EXPECT_EQ(slider.value(), 80.f);
    // Assigning the value has to store it at once; the Back button below only closes the page.
    slider.value(30);  // as a drag ends
    EXPECT_EQ(StaticVariables::_iAimSensitivity(), 30);
    play("tap Btn_SetBack\nwait 0.3\nexpect active MainPage\nexpect inactive SettingsPage\n");
}

TEST_F(MenuSceneTest, level_selection_shows_what_is_open_and_scrolls_to_the_furthest) {
    // The scrollbar values fit (level - 3) / 15 held to 0..1: level 3 gives 0, level 10 gives 7 /
    // 15 = 0.4667 and level 18 gives 1. The last four rows are counts outside 1..20, which must
    // behave like the nearest valid one.
    const struct {
        int unlocked;
        float scrollbar;  // the furthest open card in the middle, or the row's end
    } cases[] = {{1, 0}, {3, 0}, {10, 0.4667f}, {18, 1}, {20, 1}, {0, 0}, {-5, 0}, {21, 1}, {999, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.unlocked);
        StaticVariables::_iUnlockedlevels(c.unlocked);
        // A damaged count is brought into 1..20 with a warning.
        const int open = std::clamp(c.unlocked, 1, StaticVariables::_iTotalLevels);
        // Cleared after the count is stored and before the menu opens, so the warning checked at
        // the end of the pass can only come from the menu reading that count.
        Log::clearCaptured();
        openMenu();
        // No wait follows the tap, so the cards are caught while they are still growing. A card
        // that kept its full size from an earlier visit would fail here.
        play("tap Btn_Play\n");
        // Every card pops in again from nothing, locked ones too.
        for (const auto& card : levels().mlist_Levels) EXPECT_LT(card->transform().localScale().x, 0.9f);
        play("wait 0.6\nexpect active LevelSelection\nexpect inactive MainPage\n");
        EXPECT_NEAR(levels()._horzBar->value(), c.scrollbar, 1e-4f);
        // Splits the row into three groups. With 3 levels open, cards 1 and 2 have a clear
        // overlay, card 3 carries the target mark and a white image, and cards 4 to 20 show their
        // lock and a darker cover.
        for (int i = 0; i < StaticVariables::_iTotalLevels; ++i) {
            SCOPED_TRACE(i + 1);
            EXPECT_NEAR(levels().mlist_Levels[size_t(i)]->transform().localScale().x, 1.f, 1e-3f);
            EXPECT_EQ(levels()._gLocks[size_t(i)]->activeSelf(), i >= open);
            EXPECT_EQ(levels()._gLvlTargets[size_t(i)]->activeSelf(), i == open - 1);
            const float alpha = levels().mlist_LvlImages[size_t(i)]->color.a;
            if (i < open - 1) EXPECT_EQ(alpha, 0.f);
            if (i == open - 1) EXPECT_EQ(levels().mlist_LvlImages[size_t(i)]->color, Color::white());
            if (i >= open) EXPECT_GT(alpha, 0.5f);
            EXPECT_EQ(text(levels().mlist_LevelNum[size_t(i)]), "LEVEL");
        }
        // Going back leaves a moment with neither page active: level selection closes first and
        // the main page follows within 0.3 seconds.
        play("tap Btn_LSBack\nframes 1\nexpect inactive LevelSelection\nexpect inactive MainPage\nwait 0.3\nexpect active MainPage\n");
        // The warning must appear exactly when the count was changed: for 0, -5, 21 and 999, and
        // not for the valid rows.
        EXPECT_EQ(Log::capturedContains("Unlockedlevels"), open != c.unlocked);
        // The corrected count is what the game reads from now on, for example 20 after 999.
        EXPECT_EQ(StaticVariables::_iUnlockedlevels(), open);
    }
}

TEST_F(MenuSceneTest, back_from_a_won_level_opens_on_level_selection_without_the_main_page_and_home_on_the_main_page) {
    StaticVariables::_bShowLS = true;
    // Loaded directly, because openMenu() expects the main page, which must stay hidden in this
    // case.
    SceneManager::LoadScene("0_Menu");
    // Looks at each of the 30 frames, since a main page that flashes up for a single frame would
    // escape a check at the end.
    for (int frame = 0; frame < 30; ++frame) {
        engine.frame();
        EXPECT_FALSE(MenuHandler::_instance->mg_UIObjs[0]->activeInHierarchy()) << frame;
    }
    EXPECT_TRUE(MenuHandler::_instance->mg_LvlSel->activeSelf());
    // Back to the value that Home leaves behind, so the same scene now opens on the main page.
    StaticVariables::_bShowLS = false;
    openMenu();
    play("expect inactive LevelSelection\n");
}

TEST_F(MenuSceneTest, a_locked_level_stays_shut_and_the_furthest_open_one_goes_to_the_gun_page) {
    // Level 3 is the first locked one. Its tap must neither turn the page nor write SelectedLevel,
    // which is why the script expects the key to be absent and not merely different.
    StaticVariables::_iUnlockedlevels(2);
    openMenu();
    play("tap Btn_Play\nwait 0.6\ntap Btn_Level_3\nwait 0.3\n"
         "expect active LevelSelection\nexpect inactive GunPage\npref expect SelectedLevel absent\n");
    play("tap Btn_Level_2\nwait 0.3\nexpect inactive LevelSelection\nexpect active GunPage\npref expect SelectedLevel 2\n");
    // The refused tap on level 3 came first, so a count of one shows that only the tap on level 2
    // was reported.
    EXPECT_EQ(logged("Analytics event: LevelSelectionPage_Play"), 1);
    EXPECT_EQ(logged("Analytics event: Gun_UpgradePage"), 1);
}

// Steps forward and back through the guns and checks that id, name, model, arrows and camera
// change together.
TEST_F(MenuSceneTest, the_gun_page_opens_on_the_stored_gun_and_browses_with_the_camera_gliding_after) {
    openGunPage();
    UpgradeManager& u = upgrades();
    const auto& guns = content::LevelTable::get().guns;
    EXPECT_EQ(u.mi_GunID, 1);
    play("expect inactive Btn_PrevGun\nexpect active Btn_NextGun\nexpect inactive Btn_BuyGun\n");
    EXPECT_EQ(text(u.Text_GunName), guns[0].name);
    EXPECT_EQ(text(u.AccuracyTxt), std::to_string(guns[0].accuracy) + "%");
    EXPECT_TRUE(u.mg_Guns[0]->activeSelf());
    // Compared exactly: on opening, the camera has to stand at the first gun's place already and
    // not glide there.
    EXPECT_EQ(u._gUpgradeCam->transform().position(), u.CamPos[0]->transform().position());

    play("tap Btn_NextGun\nwait 0.3\nexpect active Btn_PrevGun\nexpect active Btn_BuyGun\n");
    EXPECT_EQ(u.mi_GunID, 2);
    EXPECT_FALSE(u.mg_Guns[0]->activeSelf());
    EXPECT_TRUE(u.mg_Guns[1]->activeSelf());
    EXPECT_EQ(text(u.Text_GunName), guns[1].name);
    // Mid-glide the camera is on its way, a second later it has arrived.
    const glm::vec3 target = u.CamPos[1]->transform().position();
    // Read 0.3 seconds after the tap. A camera that jumped would already be within a thousandth of
    // its target.
    EXPECT_GT(glm::distance(u._gUpgradeCam->transform().position(), target), 1e-3f);
    play("wait 1.5\n");
    EXPECT_LT(glm::distance(u._gUpgradeCam->transform().position(), target), 1e-2f);
    // The arrow that appeared on the way is as pressable as the one there from the start.
    play("tap Btn_PrevGun\nwait 0.5\nexpect inactive Btn_PrevGun\n");
    EXPECT_EQ(u.mi_GunID, 1);
    // Last gun: no next.
    u.SelectGun(int(guns.size()));
    play("wait 0.3\nexpect inactive Btn_NextGun\n");
}

TEST_F(MenuSceneTest, a_gun_costs_its_price_down_to_the_last_coin_and_select_on_a_locked_gun_buys_instead) {
    const int gun = coinGun();
    ASSERT_GE(gun, 0);
    const int price = content::LevelTable::get().guns[size_t(gun)].price;
    // One coin short must refuse, and the exact price must succeed and leave 0. The third row
    // checks that Btn_SelectGun buys a locked gun under the same rule.
    const struct {
        const char* button;
        int coins;
        bool owned;
    } cases[] = {{"Btn_BuyGun", price - 1, false}, {"Btn_BuyGun", price, true}, {"Btn_SelectGun", price, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(fmt::format("{} with {}", c.button, c.coins));
        // A new store for each row, otherwise the gun bought in one row would already be owned in
        // the next.
        Settings::openInMemory();
        StaticVariables::_iTotalCoins(c.coins);
        // Stored as the selection although it is still locked, so that the page opens on this gun
        // without browsing to it.
        StaticVariables::_iSelectedGun(gun + 1);
        openGunPage();
        EXPECT_EQ(text(upgrades().Text_GunCost), std::to_string(price));
        play(fmt::format("tap {}\nwait 0.3\n", c.button));
        EXPECT_EQ(StaticVariables::IsGunUnlocked(gun + 1), c.owned);
        EXPECT_EQ(StaticVariables::_iTotalCoins(), c.owned ? 0 : c.coins);
        EXPECT_EQ(upgrades().mg_BtnBuyGun->activeSelf(), !c.owned);
        // The string keeps its 20 characters: a purchase changes the gun's mark within it and must
        // not lengthen or shorten it.
        EXPECT_EQ(StaticVariables::_sUnlockedGuns().size(), 20u);
        // A purchase is not a choice: the stored gun and the page stay.
        EXPECT_EQ(StaticVariables::_iSelectedGun(), gun + 1);
        play("expect active GunPage\nexpect inactive CharacterPage\n");
    }
}

TEST_F(MenuSceneTest, a_video_gun_unlocks_on_its_last_watched_video_and_never_charges) {
    const int gun = videoGun();
    ASSERT_GE(gun, 0);
    const int needed = content::LevelTable::get().guns[size_t(gun)].videos;
    // The kit has to be loaded before the menu, because the videos are asked for and granted
    // through it.
    kit();
    // Plenty of coins, so that a wrongly charged price would show up in the total at the end
    // instead of being refused for lack of money.
    StaticVariables::_iTotalCoins(100000);
    StaticVariables::_iSelectedGun(gun + 1);
    openGunPage();
    // This key uses the zero-based index while the events use the one-based id: index 4 would give
    // WatchVideo_Gun4 and RewardVideo_Upgrade_Gun_5_Call.
    const std::string key = "WatchVideo_Gun" + std::to_string(gun);
    // Opening the page is enough to create the counter, before the first video is watched.
    EXPECT_TRUE(Settings::HasKey(key));
    EXPECT_EQ(text(upgrades().Text_GunCost), fmt::format("0/{}", needed));
    play("expect active _gVideoGun\nexpect inactive _gCoinGun\nexpect active gWatchTxtGun\n");
    // The desktop grants each video at once; a phone's closed-early video is a scenario's.
    for (int watched = 1; watched <= needed; ++watched) {
        play("tap Btn_BuyGun\nframes 1\n");
        // The default of -1 separates a missing key from a count of 0.
        EXPECT_EQ(Settings::GetInt(key, -1), watched);
        // Checked after each video, so an unlock that comes one video early fails as surely as one
        // that never comes.
        EXPECT_EQ(StaticVariables::IsGunUnlocked(gun + 1), watched == needed);
        if (watched < needed) EXPECT_EQ(text(upgrades().Text_GunCost), fmt::format("{}/{}", watched, needed));
    }
    EXPECT_EQ(logged(fmt::format("RewardVideo_Upgrade_Gun_{}_Call", gun + 1)), needed);
    EXPECT_EQ(logged(fmt::format("RewardVideo_Upgrade_Gun_{}_Finish", gun + 1)), needed);
    // The message belongs to the unlock and not to the videos, so it appears once however many
    // were needed.
    EXPECT_EQ(logged("Kit toast: Gun Unlocked Successfully!"), 1);
    EXPECT_EQ(StaticVariables::_iTotalCoins(), 100000);
    EXPECT_FALSE(upgrades().mg_BtnBuyGun->activeSelf());
}

TEST_F(MenuSceneTest, the_graphics_switches_cycle_and_keep_the_quality_and_the_frame_cap) {
    openMenu();
    // Two taps lead from AUTO to MEDIUM and two more lead back to AUTO, so the quality cycle has
    // four steps. The frame cap has its own switch and must not move with it.
    play("tap MainPage/Btn_Settings\nwait 0.5\nexpect text Btn_CycleQuality/Caption \"QUALITY: AUTO\"\n"
         "expect text Btn_ToggleFrameCap/Caption \"60 FPS\"\n"
         "tap Btn_CycleQuality\ntap Btn_CycleQuality\nexpect text Btn_CycleQuality/Caption \"QUALITY: MEDIUM\"\n"
         "tap Btn_ToggleFrameCap\nexpect text Btn_ToggleFrameCap/Caption \"30 FPS\"\n");
    EXPECT_EQ(StaticVariables::_iQuality(), 2);
    EXPECT_EQ(StaticVariables::_iFrameCap(), 30);
    play("tap Btn_CycleQuality\ntap Btn_CycleQuality\nexpect text Btn_CycleQuality/Caption \"QUALITY: AUTO\"\n");
    // Shown as stored when the page opens again.
    openMenu();
    // The menu scene has been loaded anew, so the caption can only come from the stored cap.
    play("tap MainPage/Btn_Settings\nwait 0.5\nexpect text Btn_ToggleFrameCap/Caption \"30 FPS\"\n");
}

TEST_F(MenuSceneTest, supplies_sell_for_their_price_and_not_a_coin_less) {
    // Each supply is tried one coin below its price and at its price. With 749 coins the grenade
    // is refused and nothing changes; with 750 the coins drop to 0 and the count goes from 1 to 2,
    // while the bombs stay at 1.
    const struct {
        const char* button;
        int coins;
        int left, grenades, bombs;
    } cases[] = {{"Btn_BuyGrenades", 749, 749, 1, 1},
                 {"Btn_BuyGrenades", 750, 0, 2, 1},
                 {"Btn_BuyTimeBomb", 1049, 1049, 1, 1},
                 {"Btn_BuyTimeBomb", 1050, 0, 1, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(fmt::format("{} with {}", c.button, c.coins));
        // Brings both supplies back to their starting count of 1, which the script expects before
        // it buys.
        Settings::openInMemory();
        StaticVariables::_iTotalCoins(c.coins);
        openGunPage();
        play(fmt::format("tap Btn_Consumables\nwait 0.5\nexpect active Consumables\nexpect text Text_GrenadeCount \" 1\"\n"
                         "tap {}\nframes 1\nexpect text Text_GrenadeCount \" {}\"\nexpect text Text_TimeBombCount \" {}\"\n"
                         "tap Btn_CloseConsumables\nframes 1\nexpect inactive Consumables\n",
                         c.button, c.grenades, c.bombs));
        EXPECT_EQ(StaticVariables::_iTotalCoins(), c.left);
        EXPECT_EQ(StaticVariables::_iGrenadeCount(), c.grenades);
        EXPECT_EQ(StaticVariables::_iTimeBombCount(), c.bombs);
    }
}

// Each purchase charges and grants, or counts its last video and grants, in one
// commit: whenever the disk fills, the file has all of it or none, and the page
// goes on with all of it.
TEST_F(MenuSceneTest, a_purchase_is_saved_whole_or_not_at_all_whenever_the_disk_fills) {
    const int gun = coinGun(), video = videoGun();
    ASSERT_GE(gun, 0);
    ASSERT_GE(video, 0);
    const auto& guns = content::LevelTable::get().guns;
    const std::string videoKey = "WatchVideo_Gun" + std::to_string(video);
    // Each row holds the state to prepare, the taps that buy, and the keys that have to reach the
    // file together. The video row starts one video short of the full number, so its single tap is
    // the one that unlocks the gun.
    const struct Purchase {
        const char* name;
        int coins, selectedGun, videosWatched;
        std::string taps;
        std::vector<std::string> keys;
    } purchases[] = {
        {"a gun for coins", guns[size_t(gun)].price, gun + 1, 0, "tap Btn_BuyGun\nwait 0.3\n", {"TotalCoins", "UnlockedGuns"}},
        {"a grenade", 750, 1, 0, "tap Btn_Consumables\nwait 0.5\ntap Btn_BuyGrenades\nframes 1\n",
         {"TotalCoins", "GrenadeCount"}},
        {"a gun's last video", 0, video + 1, guns[size_t(video)].videos - 1, "tap Btn_BuyGun\nframes 1\n",
         {videoKey, "UnlockedGuns"}},
    };
    test::FaultyDisk disk;
    for (const auto& p : purchases) {
        // Counts the passes whose purchase reached the file in full. It starts anew for each kind
        // of purchase, so that each one has to meet both a disk that fills too early and one that
        // fills late enough.
        int saved = 0;
        const int tries = 3;
        for (int commits = 0; commits < tries; ++commits) {
            SCOPED_TRACE(fmt::format("{}, disk full after {} commits", p.name, commits));
            // Cleared before the new file is made and prepared, because the coins, the selection
            // and the video count below have to be stored on a working disk.
            disk.set(test::FaultyDisk::Fault::None);
            const std::filesystem::path db = freshSettingsFile();
            kit();
            StaticVariables::_iTotalCoins(p.coins);
            StaticVariables::_iSelectedGun(p.selectedGun);
            if (p.videosWatched > 0) Settings::SetInt(videoKey, p.videosWatched);
            openGunPage();
            // Taken after the page has opened, since opening it can write to the settings as well,
            // such as the video counter.
            const auto before = test::storedLiterals(db, p.keys);
            // Copies from before the tap. The check after it compares them with memory to see
            // whether the purchase took effect for the player.
            const std::string guns = StaticVariables::_sUnlockedGuns();
            const int grenades = StaticVariables::_iGrenadeCount();
            disk.fillAfterCommits(commits);
            play(p.taps);
            saved += savedWholeOrNotAtAll(db, p.keys, before);
            // Holds for a gun or a grenade alike, whichever this row buys. It must be true in each
            // pass, also when the disk was already full.
            EXPECT_TRUE(StaticVariables::_sUnlockedGuns() != guns || StaticVariables::_iGrenadeCount() == grenades + 1)
                << "the purchase did not happen";

            // With room again, the flush must write what was held back, and each key of the row
            // must then differ from its old value. This catches a purchase of which only one half
            // is still remembered.
            disk.set(test::FaultyDisk::Fault::None);
            EXPECT_TRUE(Settings::flush());
            const auto after = test::storedLiterals(db, p.keys);
            for (size_t i = 0; i < after.size(); ++i) EXPECT_NE(after[i], before[i]) << p.keys[i] << " not saved";
        }
        // These two checks keep the loop meaningful. If the number of commits before a purchase
        // changed, all passes could fall on one side of it and the test would no longer try both
        // outcomes.
        EXPECT_GT(saved, 0) << "the disk always filled before the purchase";
        EXPECT_LT(saved, tries) << "the disk never filled before the purchase";
    }
}

TEST_F(MenuSceneTest, the_menu_says_when_progress_cannot_be_saved) {
    test::FaultyDisk disk;
    freshSettingsFile();
    disk.set(test::FaultyDisk::Fault::Full);
    // The write that meets the full disk. It has to come before the loop, whose first pass expects
    // the settings to be degraded already.
    StaticVariables::_iTotalCoins(40);
    // The order matters: the first pass runs on the full disk and clears the fault at its end,
    // which is what the second pass starts from.
    for (bool full : {true, false}) {
        SCOPED_TRACE(full ? "full disk" : "room again");
        ASSERT_EQ(Settings::degraded(), full);
        Log::clearCaptured();
        openMenu();
        // One toast for each opening of the menu while saving fails, and none once the settings
        // are whole again.
        EXPECT_EQ(logged(std::string("Kit toast: ") + MenuHandler::kUnsavedToast), full ? 1 : 0);
        disk.set(test::FaultyDisk::Fault::None);
        // Writes the value that was held back, which ends the degraded state for the second pass.
        Settings::flush();
    }
}

TEST_F(MenuSceneTest, the_character_page_slides_each_fighter_in_and_a_locked_one_cannot_play) {
    openGunPage();
    play("tap Btn_SelectGun\nwait 0.8\nexpect inactive GunPage\nexpect active CharacterPage\nexpect active _gOfcEnvi\n");
    UpgradeManager& u = upgrades();
    EXPECT_EQ(StaticVariables::_iSelectedGun(), 1);
    EXPECT_EQ(logged("Analytics event: Character_UpgradePage"), 1);
    play("expect inactive Btn_PrevChar\nexpect active Btn_NextChar\n");
    // The resting place has to be read before the tap, while the second fighter is still hidden.
    // Read later, it would be a point along the slide.
    const glm::vec3 rest = u.mg_Characters[1]->transform().localPosition();
    play("tap Btn_NextChar\nwait 0.5\n");
    EXPECT_EQ(u.mi_CharID, 2);
    EXPECT_TRUE(u.mg_Characters[1]->activeSelf());
    EXPECT_FALSE(u.mg_Characters[0]->activeSelf());
    // On its way in along its depth, then at rest.
    EXPECT_GT(u.mg_Characters[1]->transform().localPosition().z, rest.z + 0.5f);
    play("wait 1.2\n");
    EXPECT_NEAR(glm::distance(u.mg_Characters[1]->transform().localPosition(), rest), 0.f, 1e-3f);
    // Character 2 is not owned: PLAY tries to unlock it and stays.
    play("tap Btn_SelectChar\nwait 1.5\nexpect scene \"0_Menu\"\nexpect inactive Loading\n");
    // The tap must not store the locked character, or the next level would start with a fighter
    // the player does not own.
    EXPECT_EQ(StaticVariables::_iSelectedChar(), 1);
    play("tap Btn_CloseCharSel\nwait 0.3\nexpect active GunPage\nexpect inactive CharacterPage\nexpect inactive _gOfcEnvi\n");
    play("tap Btn_CloseGunSel\nwait 0.6\nexpect inactive GunPage\nexpect active LevelSelection\n");
}

TEST_F(MenuSceneTest, the_loading_bar_rises_to_full_on_the_last_frame_before_the_level) {
    openGunPage();
    play("tap Btn_SelectGun\nwait 0.8\ntap Btn_SelectChar\nframes 1\nexpect active Loading\n");
    // The reference points into the menu scene. The loop below tests the scene's name before each
    // reading, so the bar is not touched once the level has replaced it.
    const Image& bar = *upgrades().Loading->GetComponent<LevelLoadingBar>()->fillImage;
    std::vector<float> fills;
    // The fill is read before each frame runs, so the last entry is what the bar showed right
    // before the level took over. The bound of 600 frames ends the loop if the level does not
    // load.
    for (int frame = 0; frame < 600 && SceneManager::GetActiveScene()->name() == "0_Menu"; ++frame) {
        fills.push_back(bar.fillAmount());
        engine.frame();
    }
    ASSERT_EQ(SceneManager::GetActiveScene()->name(), "Haunted School");
    // The checks below read the first, the last and the last but one entry, so a shorter run would
    // have nothing to compare.
    ASSERT_GE(fills.size(), 3u);
    for (size_t i = 1; i < fills.size(); ++i) EXPECT_GE(fills[i], fills[i - 1]) << i;
    EXPECT_LT(fills.front(), 0.2f);
    EXPECT_EQ(fills.back(), 1.f);
    // Full must be reached on the last frame and not before: a bar that sits at 1 while the level
    // is still loading fails here.
    EXPECT_LT(fills[fills.size() - 2], 1.f);
}

TEST_F(MenuSceneTest, each_level_loads_the_scene_of_its_environment) {
    // Levels 13 and 15 share a scene, so the scene's name alone cannot tell them apart. The script
    // therefore checks the stored level number too.
    const struct {
        int level;
        const char* scene;
    } cases[] = {{13, "Haunted School"}, {14, "Haunted Ship"}, {15, "Haunted School"}, {16, "Haunted Train Station"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        // Opens the row exactly up to this level. Its card is then unlocked, and level selection
        // scrolls to it, which puts it within reach of the tap.
        StaticVariables::_iUnlockedlevels(c.level);
        openGunPage(c.level);
        play(fmt::format("tap Btn_SelectGun\nwait 0.3\ntap Btn_SelectChar\nframes 2\nexpect active Loading\nwait 1.5\n"
                         "expect scene \"{}\"\npref expect SelectedLevel {}\n",
                         c.scene, c.level));
    }
}

}  // namespace
