/*
 * Plays levels headless through short scripts and checks what the end of a level does to the game
 * state, the pages, coins, unlocks, sound and the settings file. Typically a test stores the
 * selected level in StaticVariables, then gives play() a script that loads a scene, lets game time
 * pass and cheats kills or deaths, and last reads the outcome from the game's singletons or the
 * captured log. The waits are part of the checks: a step placed too early meets a wave, page or
 * offer that is not there yet. Loops over cases set up their stored state again in each pass,
 * because a win changes what the next one would start from.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "tests/content/scenes/SceneFixture.h"
#include "tests/support/FaultyDisk.h"
#include "app/scenario/ScenarioRunner.h"
#include "content/Content.h"
#include "content/sound/SoundLibrary.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Core.h"
#include "engine/device/Screen.h"
#include "engine/input/Input.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/GameManager.h"
#include "game/core/LevelInfo.h"
#include "game/core/SoundManager.h"
#include "game/core/StaticVariables.h"
#include "game/hud/UIcontrol.h"
#include "game/zombies/ZombieController.h"

using namespace gw;

namespace {

// The real gameplay scenes, every engine system headless, driven by the
// scenario commands a player's taps and the cheats go through.
struct LevelFlowTest : test::SceneFixture {
    // Counts log entries, not occurrences: an entry that holds the text twice still adds one. The
    // exact count lets a test tell "decided once" from "decided again".
    static int logged(std::string_view text) {
        int n = 0;
        for (const auto& l : Log::captured()) n += l.text.find(text) != std::string::npos;
        return n;
    }
    // These shortcuts dereference the singletons anew on each call, so they follow a scene load
    // but need the object to exist at that moment.
    static UIcontrol& display() { return *UIcontrol::Obj; }
    static AudioSource& music() { return *SoundManager::Instance->m_BGAudioSource; }
    static AudioSource& effects() { return *SoundManager::Instance->m_AudioSource; }
    static bool titleIs(const SpritePtr& picture) { return display().Levelstatustitle->sprite == picture; }
};

using test::kWinLevelOne;

// Two deaths are revived and the third goes straight to LF with no offer. The two later kill
// cheats clear what is still standing, and neither may turn the failed level into a win or pay for
// it.
TEST_F(LevelFlowTest, a_kill_after_the_third_death_leaves_the_fail_page_unpaid) {
    StaticVariables::_iSelectedLevel(1);
    play(R"(
load "Haunted School"
wait 6.5
cheat damage-player 100
cheat revive
cheat damage-player 100
cheat revive
cheat damage-player 100
expect state LF
cheat kill-zombies
wait 8
cheat kill-zombies
wait 4
expect state LF
expect active Levelcompleteset
expect text Nextbuttontext "RETRY"
expect text Totalreward "0"
)");
    EXPECT_TRUE(titleIs(display().Levelfailspr));
    EXPECT_EQ(StaticVariables::_iTotalCoins(), 0);
    EXPECT_EQ(StaticVariables::_iUnlockedlevels(), 1);
    // One decision for the whole run: the failure. A second entry would mean the late kills had
    // decided the level again.
    EXPECT_EQ(logged("decided:"), 1);
    EXPECT_EQ(logged("Level Tareget Done"), 0);
    EXPECT_EQ(logged("Level 1 stays LF; a later LC is ignored"), 0);  // the kills never reach a decision
}

// The first cheat and the wait bring on the last wave, then the player dies with the offer open.
// Killing that wave must move Revive to LC at once, and the offer page must be gone two frames
// later. The six further seconds outlast the five of the offer, so a countdown still running would
// show up as LF.
TEST_F(LevelFlowTest, a_win_while_the_revive_offer_is_open_closes_the_offer_and_holds) {
    StaticVariables::_iSelectedLevel(1);
    play(R"(
load "Haunted School"
wait 6.5
cheat kill-zombies head
wait 8
cheat damage-player 100
expect state Revive
cheat kill-zombies head
expect state LC
frames 2
expect inactive Resumepageset
wait 6
expect state LC
expect active Levelcompleteset
expect text Nextbuttontext "NEXT"
)");
    EXPECT_TRUE(titleIs(display().Levelcompletespr));
    EXPECT_EQ(StaticVariables::_iUnlockedlevels(), 2);
    EXPECT_EQ(logged("decided:"), 1);
    EXPECT_EQ(logged("Level Tareget Done"), 1);
}

// The checks close in on the length of the offer from both sides: still open 4.9 seconds after the
// death, failed at 4.9 + 0.2 = 5.1. The fail page follows within another 0.3 seconds.
TEST_F(LevelFlowTest, a_revive_offer_left_to_run_out_fails_the_level_for_good) {
    StaticVariables::_iSelectedLevel(1);
    play(R"(
load "Haunted School"
wait 4
cheat damage-player 100
expect state Revive
wait 4.9
expect state Revive
expect active Resumepageset
wait 0.2
expect state LF
expect inactive Resumepageset
wait 0.3
expect active Levelcompleteset
expect text Nextbuttontext "RETRY"
)");
    // A video that finishes late finds the level decided.
    display().Resumegame();
    // Resumegame was called directly, past the closed offer page, so only the decided state can
    // hold it back. The level must not return to play and the end page must stay up.
    EXPECT_EQ(GameManager::_instance->m_GameState, GameManager::e_GameState::LF);
    EXPECT_TRUE(display().Levelcompleteset->activeSelf());
}

// Each script stops just after the level is decided, while the theme is still the music clip. The
// end page then has to swap in its own clip, so both moments are checked separately.
TEST_F(LevelFlowTest, each_level_end_page_silences_the_theme_and_plays_its_music_once) {
    struct Case {
        const char* script;
        const char* clip;
    } cases[] = {
        {kWinLevelOne, "level_complete_jingle"},
        {"load \"Haunted School\"\nwait 4\ncheat damage-player 100\nwait 5.2\nexpect state LF\n", "level_failed_jingle"},
    };
    for (const auto& c : cases) {
        StaticVariables::_iSelectedLevel(1);
        play(c.script);
        // An assertion that stops the test, because a theme already replaced here would make the
        // later check of the swap prove nothing.
        ASSERT_EQ(music().clip, content::SoundLibrary::get("gameplay_theme"));
        play("wait 3.5\nexpect active Levelcompleteset\n");
        EXPECT_EQ(music().clip, content::SoundLibrary::get(c.clip)) << c.clip;
        EXPECT_FALSE(music().loop) << c.clip;
        EXPECT_TRUE(music().isPlaying()) << c.clip;
        // Runs half a second past the clip's own length. By then a looping clip would still be
        // playing, and a restarted theme would show as a different clip in the check after next.
        engine.runFor(double(music().clip->length()) + 0.5);
        EXPECT_FALSE(music().isPlaying()) << c.clip;
        EXPECT_EQ(music().clip, content::SoundLibrary::get(c.clip)) << c.clip;
    }
}

// Each row starts from a loaded level, brings one button on screen, silences the effects source
// and taps. The click has to come from that tap alone.
TEST_F(LevelFlowTest, every_page_button_clicks) {
    const AudioClipPtr click = content::SoundLibrary::get("button_click");
    struct Case {
        const char* before;  // brings the button on screen
        const char* button;
    } cases[] = {
        {"", "Btn_Showpauseset"},
        {"tap Btn_Showpauseset\n", "Btn_Hidepauseset"},
        {"tap Btn_Showpauseset\n", "Btn_OnPauseRetry"},
        {"tap Btn_Showpauseset\n", "Btn_OnPauseHome"},
        {kWinLevelOne, "Btn_DoubleRew"},
        {kWinLevelOne, "Btn_OnLCNext"},
        {kWinLevelOne, "Btn_Gotohomenow"},
        {"wait 3\ncheat damage-player 100\ncheat revive\ncheat damage-player 100\ncheat revive\ncheat damage-player 100\n", "Btn_SkipLevel"},
    };
    for (const auto& c : cases) {
        StaticVariables::_iSelectedLevel(1);
        // Rows that win level 1 raise the unlock count, so it goes back to 1 for the next row.
        StaticVariables::_iUnlockedlevels(1);
        play(std::string("load \"Haunted School\"\nwait 2.5\n") + c.before + "wait 3.5\n");
        // Without this stop, the click of an earlier tap, such as the one that opened the pause
        // page, could still be sounding and pass for the click of the button under test.
        effects().Stop();
        play(std::string("tap ") + c.button + "\n");
        EXPECT_EQ(effects().clip, click) << c.button;
        // Retry starts the level again, and a level start stops every sound.
        if (std::string_view(c.button) != "Btn_OnPauseRetry") EXPECT_TRUE(effects().isPlaying()) << c.button;
    }
}

TEST_F(LevelFlowTest, next_after_a_win_opens_the_menu_on_level_selection_and_home_does_not) {
    struct Case {
        const char* button;
        bool levelSelection;
    } cases[] = {{"Btn_OnLCNext", true}, {"Btn_Gotohomenow", false}};
    for (const auto& c : cases) {
        StaticVariables::_iSelectedLevel(1);
        // Starts from the opposite of the expected value, so a button that leaves the flag alone
        // fails in both rows.
        StaticVariables::_bShowLS = !c.levelSelection;
        play(std::string(kWinLevelOne) + "wait 3.5\n");
        std::optional<bool> atLoad;
        // The flag is sampled as the menu scene loads, because the frames that follow could change
        // it before play() returns. The handler captures a local by reference, so it must be
        // unsubscribed before this pass ends.
        const uint64_t sub = SceneManager::sceneLoaded().subscribe([&](Scene& s, LoadSceneMode) {
            if (s.name() == "0_Menu") atLoad = StaticVariables::_bShowLS;
        });
        play(std::string("tap ") + c.button + "\nframes 5\nexpect scene \"0_Menu\"\n");
        SceneManager::sceneLoaded().unsubscribe(sub);
        // Guards the dereference below: the optional stays empty if the menu scene was not
        // announced.
        ASSERT_TRUE(atLoad.has_value()) << c.button;
        EXPECT_EQ(*atLoad, c.levelSelection) << c.button;
    }
}

TEST_F(LevelFlowTest, a_damaged_stored_level_is_level_one_on_the_pages_rewards_unlocks_and_events) {
    for (int stored : {0, 99}) {
        // The log is emptied in each pass because the checks below also look for entries that must
        // be absent. Unlocks and coins go back to their start too, since a replay of a won level
        // pays nothing.
        Log::clearCaptured();
        StaticVariables::_iSelectedLevel(stored);
        StaticVariables::_iUnlockedlevels(1);
        StaticVariables::_iTotalCoins(0);
        // After the base of 500, the remaining 1050 is 150 for each of the 7 zombies killed by a
        // head shot. The tap on Btn_DoubleRew has to log its call under level 1, while the total
        // stays at the single reward.
        play(std::string(kWinLevelOne) + "wait 3.5\nexpect active Levelcompleteset\ntap Btn_DoubleRew\n");
        // 500 for level 1, 7 kills and 7 head shots.
        EXPECT_EQ(display().Totalreward->text, "1550") << stored;
        EXPECT_EQ(StaticVariables::_iTotalCoins(), 1550) << stored;
        EXPECT_EQ(StaticVariables::_iUnlockedlevels(), 2) << stored;
        EXPECT_TRUE(Log::capturedContains("Analytics event: Lvl_1_Start")) << stored;
        EXPECT_TRUE(Log::capturedContains("Analytics event: RewardVideo_1_LC_2X_Call")) << stored;
        // The closing underscore keeps the number whole, so the text for a stored 0 looks for
        // level 0 itself and not for a longer number that begins with it.
        EXPECT_FALSE(Log::capturedContains("Lvl_" + std::to_string(stored) + "_")) << stored;
        EXPECT_FALSE(Log::capturedContains("RewardVideo_" + std::to_string(stored) + "_")) << stored;
    }
}

// A replay never pays, so a win that kept its unlock but lost its reward would lose
// the coins for good. Whenever the disk fills, the file has both or neither, and the
// run carries on with both.
TEST_F(LevelFlowTest, a_win_saves_its_unlock_and_its_reward_together_whenever_the_disk_fills) {
    test::FaultyDisk disk;
    const std::vector<std::string> keys = {"Unlockedlevels", "TotalCoins"};
    // Counts the passes in which the file held both values after the win. The two checks after the
    // loop use it to prove that the disk filled on both sides of the save.
    int saved = 0;
    const int tries = 4;
    // The loop moves the moment of failure along: with 0 the disk is full before the next commit,
    // with 3 it fills after three more.
    for (int commits = 0; commits < tries; ++commits) {
        SCOPED_TRACE(fmt::format("disk full after {} commits", commits));
        // The fault of the previous pass must go first, or the new settings file could not be
        // written.
        disk.set(test::FaultyDisk::Fault::None);
        const std::filesystem::path db = freshSettingsFile();
        play("load \"Haunted School\"\nwait 6.5\ncheat kill-zombies head\nwait 8\n");
        // Taken with one wave left and the disk still working, so it holds the stored values from
        // just before the win.
        const auto before = test::storedLiterals(db, keys);
        disk.fillAfterCommits(commits);
        play("cheat kill-zombies head\nexpect state LC\nwait 3.5\nexpect active Levelcompleteset\n");
        saved += savedWholeOrNotAtAll(db, keys, before);
        // The values in memory must be those of the win even in passes where the file missed them.
        EXPECT_EQ(StaticVariables::_iUnlockedlevels(), 2);
        EXPECT_EQ(std::to_string(StaticVariables::_iTotalCoins()), display().Totalreward->text);

        // With room again, a flush has to bring the file up to what memory holds, whichever pass
        // this is.
        disk.set(test::FaultyDisk::Fault::None);
        EXPECT_TRUE(Settings::flush());
        EXPECT_EQ(test::storedLiterals(db, keys), (std::vector<std::string>{"2", display().Totalreward->text}));
    }
    EXPECT_GT(saved, 0) << "the disk always filled before the win";
    EXPECT_LT(saved, tries) << "the disk never filled before the win";
}

// The objective text comes half a second after the load and the counter is read two seconds later.
// One cheat then has to move it by exactly one, from 0 / 7 to 1 / 7.
TEST_F(LevelFlowTest, a_timed_level_shows_its_kill_target_and_says_how_many_must_fall) {
    StaticVariables::_iSelectedLevel(2);
    play(R"(
load "Haunted Ship"
wait 0.5
expect text Text_Objective "Hold the ship's deck until the fog lifts. Kill 7 zombies before the time runs out."
wait 2
expect text Text_KillTarget "0 / 7"
wait 1
cheat kill-zombies head
expect text Text_KillTarget "1 / 7"
)");
}

TEST_F(LevelFlowTest, a_level_without_its_display_still_starts_the_held_last_wave) {
    StaticVariables::_iSelectedLevel(3);
    play("load \"Haunted Train Station\"\nwait 2.5\nexpect active Level3\n");
    // From here on the test reads the level through scenario commands only, because display()
    // would dereference the object destroyed here. Wave 3 must still begin and the kill count must
    // still reach its full total.
    Object::Destroy(&display());
    play(R"(
frames 1
wait 5
cheat kill-zombies head
wait 8
cheat kill-zombies head
wait 4
expect active Level3/Wave3Holder
wait 6
cheat kill-zombies head
expect text Text_Timer "12 / 12"
expect state LC
)");
}

TEST_F(LevelFlowTest, killing_each_zombie_as_it_appears_clears_every_wave_and_counts_to_n_of_n) {
    for (int levelNumber : {6, 20}) {
        StaticVariables::_iSelectedLevel(levelNumber);
        play("load \"" + StaticVariables::SceneForLevel(levelNumber) + "\"\nwait 2.5\n");
        LevelInfo* level = GameManager::_instance->scr_levelInfo.get();
        ASSERT_NE(level, nullptr);
        // The expected number of kills is read from the scene: the children of each wave object,
        // summed over the waves. The test thus follows the level data when a wave gains or loses a
        // spawner.
        int spawners = 0;
        for (const auto& w : level->m_LevelData.m_Waves) spawners += w._gWaveObj->transform().childCount();
        // Ends as soon as the level leaves GamePlay. The bound of 1200 rounds of 0.25 seconds, 300
        // seconds of game time, keeps a stuck wave from hanging the test.
        for (int i = 0; i < 1200 && GameManager::_instance->m_GameState == GameManager::e_GameState::GamePlay; ++i)
            play("cheat kill-zombies\nwait 0.25\n");
        EXPECT_EQ(GameManager::_instance->m_GameState, GameManager::e_GameState::LC) << levelNumber;
        EXPECT_EQ(level->_iTargetDoneCount, spawners) << levelNumber;
        // The wave index is zero-based, so a level with three waves ends at 2.
        EXPECT_EQ(level->_iCurrentWave, int(level->m_LevelData.m_Waves.size()) - 1) << levelNumber;
        const std::string all = std::to_string(spawners);
        play("expect text Text_Timer \"" + all + " / " + all + "\"\n");
    }
}

TEST_F(LevelFlowTest, every_kind_of_zombie_dies_aloud) {
    StaticVariables::_iSelectedLevel(7);
    play("load \"Haunted School\"\nframes 2\n");
    for (const char* kind : {"Walker", "Crawler", "Brute", "Batterer"}) {
        GameObject* go = Template(kind).Instantiate({6, 0, 10});
        ASSERT_NE(go, nullptr) << kind;
        engine.frame();
        // Clears whatever the effects source was playing, so that the clip checked below comes
        // from this zombie's death.
        effects().Stop();
        // Both hits land before the sound is checked, so the death clip must also survive a hit on
        // a zombie that is already dead.
        go->GetComponent<ZombieController>()->ApplyDamege(1000, 0);  // a body shot past its health
        go->GetComponent<ZombieController>()->ApplyDamege(1, 0);     // the next hit finds it spent
        EXPECT_TRUE(go->GetComponent<ZombieController>()->mb_isDead) << kind;
        EXPECT_EQ(effects().clip, content::SoundLibrary::get("zombie_death")) << kind;
        EXPECT_TRUE(effects().isPlaying()) << kind;
    }
}

}  // namespace
