/*
 * Runs whole gameplay scenes frame by frame and checks spawning, kill counting, the countdown and
 * how a level ends. Time levels get one spawn area and a kill target, wave levels get nested
 * holders with delayed spawners, and the remaining tests use the plain fixture for character,
 * level and smoke handling. Each scene test builds its objects, changes them while they are
 * inactive, calls start and then advances the engine, so the simulated seconds must cover the
 * longest random or fixed delay. The timer format alone is checked without a scene.
 */
#include "game/hud/UIcontrol.h"
#include "tests/game/core/GameplayFixture.h"

using namespace gw;
using gw::test::GameplayFixture;

namespace {

// Rounding goes up to the next whole second before the split into minutes: 59.01 becomes 60 and
// shows 01:00, while -0.3 rounds up to 0 and shows 00:00 rather than a minus sign.
TEST(TimerFormat, whole_seconds_round_up_and_show_two_digits) {
    struct Case {
        float seconds;
        const char* shown;
    } cases[] = {{65, "01:05"}, {0.4f, "00:01"}, {0, "00:00"}, {-0.3f, "00:00"}, {59.01f, "01:00"}, {600, "10:00"}};
    for (const auto& c : cases) {
        int m, s;
        EXPECT_EQ(TimerScript::format(c.seconds, m, s), c.shown) << c.seconds;
    }
}

// Gives each test a 120 second level with a target of two kills and one spawn area centred at z =
// 10. The zombie templates are left to the tests that need spawns.
struct TimeLevelTest : GameplayFixture {
    LevelInfo* level = nullptr;
    void SetUp() override {
        buildScene();
        level = addLevel(LevelInfo::e_LevelType::TimeBased);
        level->_gInsPos.push_back(spawnArea({0, 0, 10}));
        level->_fLvlTime = 120;
        level->_iTargetCount = 2;
    }
};

TEST_F(TimeLevelTest, five_live_zombies_block_the_next_spawn_and_a_death_frees_a_slot) {
    registerZombieTemplate("Z");
    gm->mlist_Zombies = {Template("Z")};
    start();
    // In the slowest case the sixth attempt comes at 0.2 + 5 * 5 = 25.2 s, so 26 s is enough to
    // see it blocked by the five zombies alive.
    engine.runFor(26);  // 0.2 s, then every 3 to 5 s: at least six periods
    EXPECT_EQ(liveZombies().size(), 5u);
    EXPECT_EQ(level->mlsit_ZombiesinLevel.size(), 5u);
    liveZombies().front()->ApplyDamege(100, 1);  // health to 0: dies when hit again
    // The first hit took the health to 0 but left the zombie alive, so it is still the front of
    // the list and this second hit kills it.
    liveZombies().front()->ApplyDamege(1, 0);
    EXPECT_EQ(level->mlsit_ZombiesinLevel.size(), 4u);
    EXPECT_EQ(level->_iTargetDoneCount, 1);
    // The longest gap between attempts is 5 s, so one attempt must fall in this span and refill
    // the freed slot.
    engine.runFor(5.1);
    EXPECT_EQ(level->mlsit_ZombiesinLevel.size(), 5u);
}

TEST_F(TimeLevelTest, templates_rotate_from_the_second_and_areas_bound_the_spawn) {
    for (const char* n : {"Z0", "Z1", "Z2", "Z3"}) registerZombieTemplate(n);
    gm->mlist_Zombies = {Template("Z0"), Template("Z1"), Template("Z2"), Template("Z3")};
    start();
    // The fourth spawn comes at 0.2 + 3 * 5 = 15.2 s at the latest.
    engine.runFor(16);  // four spawns at least
    std::vector<std::string> names;
    for (auto& z : level->mlsit_ZombiesinLevel) names.push_back(z->name);
    ASSERT_GE(names.size(), 4u);
    // The rotation steps before it picks, so the first zombie is Z1 and Z0 comes only after the
    // last template. Further spawns may follow, so just the first four names are compared.
    EXPECT_EQ(std::vector<std::string>(names.begin(), names.begin() + 4), (std::vector<std::string>{"Z1", "Z2", "Z3", "Z0"}));
    for (auto& z : level->mlsit_ZombiesinLevel) {
        const glm::vec3 p = z->transform().position();
        // The area is 2 wide around x = 0 and z = 10, which allows 1 to each side; the extra 0.001
        // absorbs rounding.
        EXPECT_LE(std::abs(p.x), 1.001f);
        EXPECT_NEAR(p.z, 10, 1.001f);
        EXPECT_EQ(z->parent(), level->gameObject());
        const auto* zc = z->GetComponent<ZombieController>();
        EXPECT_TRUE(zc->mb_CanRespondinStart);
        EXPECT_EQ(zc->m_TextureType, z->name == "Z1" || z->name == "Z3" ? ZombieController::e_TextureType::Texture_2
                                                                         : ZombieController::e_TextureType::Texture_1);
    }
}

TEST_F(TimeLevelTest, countdown_turns_green_under_five_seconds_and_decides_a_frame_after_zero) {
    engine.setFrameTime(1.0 / 64);  // exact in binary, so the countdown lands on 5.0 exactly
    start();
    // One frame takes off 1/64, so adding it beforehand leaves exactly 5.0 after the frame. The
    // text must still be white there, since the colour changes only below five seconds.
    timer->TimerTimeInSec = 5.0f + 1.f / 64;
    engine.frame();
    EXPECT_EQ(timer->TimerTimeInSec, 5.0f);
    EXPECT_EQ(timerText->color, Color::white());
    timer->TimerTimeInSec = 4.9f + 1.f / 64;
    engine.frame();
    EXPECT_EQ(timerText->color, Color(0, 1, 0, 1));

    level->_iTargetDoneCount = 2;
    // Less than one frame of 1/64 s (about 0.0156) remains, so this frame takes the countdown past
    // zero. It already shows 00:00, but the state stays GamePlay until the next frame compares the
    // kills with the target.
    timer->TimerTimeInSec = 0.01f;
    engine.frame();
    EXPECT_EQ(timerText->text, "00:00");
    EXPECT_EQ(gm->m_GameState, GameManager::e_GameState::GamePlay);
    engine.frame();
    EXPECT_EQ(gm->m_GameState, GameManager::e_GameState::LC);
    EXPECT_TRUE(Log::capturedContains("---- You have Survived :::: Show LC"));
}

// The cases share one running scene, so the state, outcome, level and timer are put back before
// each. Reaching the target exactly counts as done: 2 of 2 completes, 1 of 2 fails, and 0 of 0
// completes without a kill.
TEST_F(TimeLevelTest, one_kill_short_of_the_target_fails_and_a_zero_target_always_completes) {
    start();
    struct Case {
        int target, kills;
        GameManager::e_GameState outcome;
    } cases[] = {{2, 1, GameManager::e_GameState::LF}, {2, 2, GameManager::e_GameState::LC}, {0, 0, GameManager::e_GameState::LC}};
    for (const auto& c : cases) {
        gm->m_GameState = GameManager::e_GameState::GamePlay;
        gm->m_Outcome = GameManager::e_GameState::None;  // each case a fresh level
        gm->scr_levelInfo = level;
        level->_iTargetCount = c.target;
        level->_iTargetDoneCount = c.kills;
        timer->Is_RunTimer = true;
        // Starting at zero lets the single frame below reach the decision.
        timer->TimerTimeInSec = 0;
        engine.frame();
        EXPECT_EQ(gm->m_GameState, c.outcome) << c.target << " " << c.kills;
    }
}

struct WaveLevelTest : GameplayFixture {
    LevelInfo* level = nullptr;
    // Waves of `counts[i]` spawners each, every wave under its own inactive holder.
    void makeWaves(std::initializer_list<int> counts) {
        registerZombieTemplate("W");
        level = addLevel(LevelInfo::e_LevelType::TargetBased);
        // The holder takes n before the increment and the wave takes it after, so the first pair
        // is WaveHolder0/Wave1. The tests look spawners up by that path.
        int n = 0;
        for (int count : counts) {
            GameObject* holder = GameObject::Create("WaveHolder" + std::to_string(n), level->gameObject());
            holder->SetActive(false);
            GameObject* wave = GameObject::Create("Wave" + std::to_string(++n), holder);
            for (int i = 0; i < count; ++i) {
                auto* s = GameObject::Create("Spawner", wave)->AddComponent<CreateZombie>();
                // Spawners of a wave are 0.1 s apart, so a wave of three has appeared after about
                // 0.2 s and half a second covers it.
                s->_fDelaytoCreate = 0.1f * float(i);
                s->_gZombietoCreate = Template("W");
            }
            LevelInfo::Waves w;
            w._gWaveObj = wave;
            level->m_LevelData.m_Waves.push_back(w);
        }
    }
    void killWave() {
        // liveZombies returns its own vector, so deaths during the loop do not disturb the
        // iteration. The frame afterwards lets the level react before the test looks.
        for (auto* z : liveZombies()) z->CallDead();
        engine.frame();
    }
};

TEST_F(WaveLevelTest, kill_counter_counts_every_spawner_and_the_last_wave_completes) {
    buildScene();
    makeWaves({2, 3});
    start();
    // The total is summed over all waves at the start, 2 + 3 = 5, even though the second wave has
    // not begun.
    EXPECT_EQ(timerText->text, "0 / 5");
    engine.runFor(0.5);
    ASSERT_EQ(liveZombies().size(), 2u);
    killWave();
    EXPECT_EQ(timerText->text, "2 / 5");
    EXPECT_EQ(level->_iCurrentWave, 1);
    engine.runFor(1.5 + 2 + 0.5);  // help check, then the wave starts 2 s later
    ASSERT_EQ(liveZombies().size(), 3u);
    killWave();
    EXPECT_EQ(gm->m_GameState, GameManager::e_GameState::LC);
    EXPECT_TRUE(Log::capturedContains("----  Level Tareget Done :::: LC"));
}

TEST_F(WaveLevelTest, a_kill_with_the_wave_count_at_zero_changes_nothing) {
    buildScene();
    makeWaves({1, 1});
    // With a 5 s delay no zombie exists after the two frames of start, so the wave count is still
    // 0 when Check_LC is called by hand. The call must then leave both the kill count and the text
    // alone.
    level->gameObject()->transform().Find("WaveHolder0/Wave1/Spawner")->gameObject()->GetComponent<CreateZombie>()->_fDelaytoCreate = 5;
    start();
    EXPECT_EQ(level->m_LevelData.m_Waves[0]._iZombiesinWave, 0);
    level->Check_LC();
    EXPECT_EQ(level->_iTargetDoneCount, 0);
    EXPECT_EQ(timerText->text, "0 / 2");
}

TEST_F(WaveLevelTest, level_three_holds_its_last_wave_for_its_help_pop_up_but_other_levels_start_theirs) {
    struct Case {
        int selectedLevel;
        bool display;
        bool lastWaveStarts;
    } cases[] = {{1, true, true}, {3, true, false}, {4, true, true}, {3, false, true}};
    // Each case needs its own scene, because the selected level is read while the level starts.
    // Only level 3 with a display present holds the wave back; without the display it starts as on
    // the other levels.
    for (const auto& c : cases) {
        StaticVariables::_iSelectedLevel(c.selectedLevel);
        buildScene();
        makeWaves({1, 1});
        if (c.display) {
            auto* display = GameObject::Create("Canvas")->AddComponent<UIcontrol>();
            display->_gHelpPopup = GameObject::Create("_gHelpPopup");
            display->_gHelpPopup->SetActive(false);
        }
        start();
        engine.runFor(0.3);
        killWave();
        // Covers the 1.5 s help check and the 2 s start delay with half a second to spare, so a
        // holder still inactive afterwards was really held back.
        engine.runFor(4);
        GameObject* holder = level->m_LevelData.m_Waves[1]._gWaveObj->parent();
        EXPECT_EQ(holder->activeSelf(), c.lastWaveStarts) << "level " << c.selectedLevel << " display " << c.display;
        // Destroying the roots and running a frame clears the scene, so the next case does not
        // find this one's manager, level or zombies.
        for (GameObject* r : SceneManager::GetActiveScene()->GetRootGameObjects()) Object::Destroy(r);
        engine.frame();
    }
}

TEST_F(WaveLevelTest, a_spawned_zombie_stands_on_its_spawner_turned_as_its_template_is_not_as_the_spawner) {
    const glm::quat templateTurn = Transform::Euler({0, 90, 0});
    Template::Register("Turned", [templateTurn](GameObject& root) {
        root.transform().rotation(templateTurn);
        root.AddComponent<ZombieController>();
    });
    buildScene();
    makeWaves({1});
    Transform& spawner = level->gameObject()->transform().Find("WaveHolder0/Wave1/Spawner")->gameObject()->transform();
    spawner.GetComponent<CreateZombie>()->_gZombietoCreate = Template("Turned");
    // The spawner's 30 degrees differ from the template's 90, so the result shows which of the two
    // rotations was used.
    spawner.SetPositionAndRotation({4, 0, 7}, Transform::Euler({0, 30, 0}));
    start();
    // Looked at on the frame it appears: from its first update on it turns to the player.
    for (int frame = 0; frame < 20 && liveZombies().empty(); ++frame) engine.frame();
    ASSERT_EQ(liveZombies().size(), 1u);
    Transform& zombie = liveZombies().front()->transform();
    EXPECT_EQ(zombie.parent(), &spawner);
    EXPECT_NEAR(glm::distance(zombie.position(), glm::vec3(4, 0, 7)), 0, 1e-4f);
    // A quaternion and its negative describe the same rotation, so the dot product may be 1 or -1
    // for an equal turn.
    EXPECT_NEAR(std::abs(glm::dot(zombie.rotation(), templateTurn)), 1, 1e-5f);
}

TEST_F(GameplayFixture, the_stored_character_alone_is_shown_and_the_level_pose_is_taken) {
    StaticVariables::_iSelectedChar(3);
    StaticVariables::_iSelectedLevel(7);
    buildScene(5);
    start();
    // Stored characters count from 1 and the list from 0, so character 3 is the object at index 2
    // and the other four must be hidden.
    for (int c = 0; c < 5; ++c) EXPECT_EQ(gm->mlist_Players[size_t(c)]->activeSelf(), c == 2) << c;
    EXPECT_EQ(gm->_gPlayerObj->transform().position().x, 6.f);
    EXPECT_EQ(gm->m_GameState, GameManager::e_GameState::GamePlay);
}

// The upper limits come from the scene and the game: 3 characters were built, and there are 20
// levels. Either value out of range falls back to 1 with its own message, and level 1 puts the rig
// at x = 0.
TEST_F(GameplayFixture, stored_values_outside_the_game_start_level_and_character_one) {
    StaticVariables::_iSelectedChar(40);
    StaticVariables::_iSelectedLevel(-2);
    buildScene(3);
    start();
    EXPECT_TRUE(gm->mlist_Players[0]->activeSelf());
    EXPECT_EQ(gm->_gPlayerObj->transform().position().x, 0.f);
    EXPECT_TRUE(Log::capturedContains("Stored character 40 is outside 1..3; starting with character 1"));
    EXPECT_TRUE(Log::capturedContains("Stored level -2 is outside 1..20; starting level 1"));
}

TEST_F(GameplayFixture, the_smoke_ring_uses_its_slots_in_turn_showing_one) {
    buildScene();
    for (int i = 0; i < 3; ++i) gm->_gSmokeEffect.push_back(GameObject::Create("Smoke" + std::to_string(i)));
    start();
    std::vector<int> shown;
    // One call more than there are slots, so the fourth wraps to slot 0 and moves it from x = 0 to
    // x = 3.
    for (int call = 0; call < 4; ++call) {
        gm->Call_SmokeEffect({float(call), 0, 0});
        int visible = -1, count = 0;
        for (int i = 0; i < 3; ++i)
            if (gm->_gSmokeEffect[size_t(i)]->activeSelf()) visible = i, ++count;
        EXPECT_EQ(count, 1);
        shown.push_back(visible);
    }
    EXPECT_EQ(shown, (std::vector<int>{0, 1, 2, 0}));
    EXPECT_EQ(gm->_gSmokeEffect[0]->transform().position().x, 3.f);
}

}  // namespace
