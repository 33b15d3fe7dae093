/*
 * Checks what the display's win, fail and pause pages show, pay and store. build() makes the scene
 * and a canvas with bare pages, and SetUp calls it once. A table test stores a row's values, calls
 * rebuild() for a new scene and then start(), because a scene plays one level. The win and fail
 * pages open after a short delay, so the tests run the engine before they look at them, while the
 * game state and the time scale change at once.
 */
#include "engine/ui/Image.h"
#include "game/ads/FirebaseAnalytics_RV.h"
#include "game/ads/FirebaseController.h"
#include "game/hud/UIcontrol.h"
#include "tests/game/core/GameplayFixture.h"

using namespace gw;
using gw::test::GameplayFixture;

namespace {

// The display with its pages, as bare objects, over the bare gameplay scene.
struct PagesTest : GameplayFixture {
    UIcontrol* display = nullptr;
    // The texts are kept as Text pointers here as well as in the display, so that the tests can
    // read what was written.
    Text *reward = nullptr, *coins = nullptr, *next = nullptr;
    void SetUp() override { build(); }
    // A scene plays one level: each case of a table gets a scene of its own.
    void rebuild() {
        // Destroys the old roots and runs a frame before building, so that the old scene is gone
        // when objects with the same names are made.
        for (GameObject* r : SceneManager::GetActiveScene()->GetRootGameObjects()) Object::Destroy(r);
        engine.frame();
        build();
    }
    void build() {
        buildScene();
        GameObject* canvas = GameObject::Create("Canvas");
        canvas->AddComponent<FirebaseController>();
        display = canvas->AddComponent<UIcontrol>();
        // Level l sits at index l - 1. Level 7 pays 500 instead of 700, which sets it apart from
        // the even steps of 100 around it.
        for (int l = 1; l <= 20; ++l) display->LevelRewardvalues.push_back(l == 7 ? 500 : 100 * l);
        display->AllLevelTimervalues.assign(20, 60);
        auto child = [&](const char* name, bool active) {
            GameObject* go = GameObject::Create(name, canvas);
            go->SetActive(active);
            return go;
        };
        display->Allcontrols = child("Allcontrols", true);
        display->Levelcompleteset = child("Levelcompleteset", false);
        display->Pauseset = child("Pauseset", false);
        display->Resumepageset = child("Resumepageset", false);
        display->Btn_DoubleRew = child("Btn_DoubleRew", false);
        display->Btn_SkipLevel = child("Btn_SkipLevel", false);
        reward = child("Totalreward", true)->AddComponent<Text>();
        coins = child("Totalcoinstext", true)->AddComponent<Text>();
        next = child("Nextbuttontext", true)->AddComponent<Text>();
        display->Totalreward = reward;
        display->Totalcoinstext = coins;
        display->Nextbuttontext = next;
        display->Resumefillimg = child("Resumefillimg", true)->AddComponent<Image>();
    }
    // Opens the win page and waits 0.3 s, just over the page's own delay of 0.25 s.
    void win() {
        display->ShowLevelComplete();
        engine.runFor(0.3);
    }
};

TEST_F(PagesTest, the_reward_is_paid_on_the_first_win_of_the_highest_unlocked_level) {
    // The shown reward is the level's value plus 800 for ten kills and three headshots: 500 + 800
    // = 1300 on level 7, 2000 + 800 = 2800 on level 20. Coins grow by that sum only on a first
    // win, as in 10 + 2800 = 2810.
    struct Case {
        int level, unlocked, coinsBefore, lastWon;
        const char* shown;
        int coinsAfter, unlockedAfter;
    } cases[] = {
        {7, 7, 0, 0, "1300", 1300, 8},     // first win: paid and the next level opens
        {7, 9, 50, 0, "1300", 50, 9},      // a replay shows the reward and pays nothing
        {20, 20, 10, 0, "2800", 2810, 20}, // the last level's first win pays, opening nothing
        {20, 20, 10, 1, "2800", 10, 20},   // and its replays pay nothing
    };
    for (const auto& c : cases) {
        StaticVariables::_iSelectedLevel(c.level);
        StaticVariables::_iUnlockedlevels(c.unlocked);
        StaticVariables::_iTotalCoins(c.coinsBefore);
        StaticVariables::_iLastLevelWon(c.lastWon);
        rebuild();
        start();
        // The kill counters are static and survive rebuild(), so each row sets them again.
        UIcontrol::Noofenemieskilled = 10;
        UIcontrol::Noofheadshots = 3;
        win();
        EXPECT_EQ(reward->text, c.shown) << c.level;
        EXPECT_EQ(StaticVariables::_iTotalCoins(), c.coinsAfter) << c.level;
        EXPECT_EQ(StaticVariables::_iUnlockedlevels(), c.unlockedAfter) << c.level;
        // Level 20 can't open a next level to mark its first win, so this separate flag does. Wins
        // on level 7 leave it at 0.
        EXPECT_EQ(StaticVariables::_iLastLevelWon(), c.level == 20 ? 1 : 0) << c.level;
        EXPECT_EQ(coins->text, std::to_string(c.coinsAfter));
        EXPECT_EQ(next->text, "NEXT");
        EXPECT_TRUE(display->Levelcompleteset->activeSelf());
        EXPECT_FALSE(display->Allcontrols->activeSelf());
        EXPECT_TRUE(display->Btn_DoubleRew->activeSelf());
        EXPECT_FALSE(display->Btn_SkipLevel->activeSelf());
    }
}

TEST_F(PagesTest, the_skip_button_shows_on_the_fail_page_only_for_the_highest_unlocked_level_below_twenty) {
    // With level 5 the highest unlocked, failing level 5 offers the skip. Level 4 already has its
    // next level open, and level 20 has none after it.
    struct Case {
        int level, unlocked;
        bool skip;
    } cases[] = {{5, 5, true}, {4, 5, false}, {20, 20, false}};
    for (const auto& c : cases) {
        StaticVariables::_iSelectedLevel(c.level);
        StaticVariables::_iUnlockedlevels(c.unlocked);
        rebuild();
        start();
        display->ShowLevelFail();
        // The state changes in the call itself, while the page's buttons and texts are checked
        // after the delay.
        EXPECT_EQ(gm->m_GameState, GameManager::e_GameState::LF);
        engine.runFor(0.3);
        EXPECT_EQ(display->Btn_SkipLevel->activeSelf(), c.skip) << c.level;
        EXPECT_FALSE(display->Btn_DoubleRew->activeSelf());
        EXPECT_EQ(reward->text, "0");
        EXPECT_EQ(next->text, "RETRY");
    }
}

TEST_F(PagesTest, pause_freezes_the_game_in_play_and_every_way_out_restores_the_time_scale) {
    StaticVariables::_iSelectedLevel(7);
    start();
    display->Showpauseset();
    EXPECT_EQ(Time::timeScale(), 0.f);
    // The pause works through the time scale alone; the game state stays in play.
    EXPECT_EQ(gm->m_GameState, GameManager::e_GameState::GamePlay);
    EXPECT_EQ(FirebaseAnalytics_RV::_iStartFrom, 1);
    EXPECT_TRUE(Log::capturedContains("Analytics event: Lvl_7_PauseClick"));
    // Two seconds of engine time must leave the game clock exactly where it was.
    const float t = Time::time();
    engine.runFor(2);
    EXPECT_EQ(Time::time(), t);
    display->OnPauseHome();
    EXPECT_EQ(Time::timeScale(), 1.f);
    EXPECT_TRUE(Log::capturedContains("Analytics event: Lvl_7_PauseHomeClick"));
    // Opened again before each way out, so that the time scale is back at 0 and the next call has
    // something to restore.
    display->Showpauseset();
    display->OnPauseRetry();
    EXPECT_EQ(Time::timeScale(), 1.f);
    EXPECT_TRUE(Log::capturedContains("Analytics event: Lvl_7_PauseRetryClick"));
    display->Showpauseset();
    display->Hidepauseset();
    EXPECT_EQ(Time::timeScale(), 1.f);
    EXPECT_EQ(FirebaseAnalytics_RV::_iStartFrom, 0);
}

TEST_F(PagesTest, a_countdown_that_runs_out_opens_the_fail_page_three_seconds_later) {
    LevelInfo* level = addLevel(LevelInfo::e_LevelType::TimeBased);
    // No enemy is killed in this test, so the target stays unmet and the countdown decides the
    // level.
    level->_iTargetCount = 3;
    start();
    // One millisecond is left, so the two frames below are enough to run it out and set the fail
    // state.
    timer->TimerTimeInSec = 0.001f;
    engine.frame();
    engine.frame();
    EXPECT_EQ(gm->m_GameState, GameManager::e_GameState::LF);
    // The page is due 3 s + 0.25 s = 3.25 s after the failure. It is still closed at 3.1 s and
    // open at 3.35 s.
    engine.runFor(3.1);
    EXPECT_FALSE(display->Levelcompleteset->activeSelf());
    engine.runFor(0.25);  // the page's own 0.25 s
    EXPECT_TRUE(display->Levelcompleteset->activeSelf());
    EXPECT_EQ(next->text, "RETRY");
}

}  // namespace
