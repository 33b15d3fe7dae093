/*
 * Drives ZombieController through real engine frames in a built scene and checks its state, agent
 * speed, health and effect on the player. The fixture builds and starts the scene, and its helper
 * spawns a zombie along x and runs one frame before handing it over, so a test begins after the
 * first update. Hits enter through ApplyDamege, and the reaction they start is ended by an
 * explicit MakeHitFalse call. A second fixture puts the display objects in place before the scene
 * starts, so that the visible results of a hit can be checked too.
 */
#include "engine/nav/NavMeshAgent.h"
#include "engine/ui/Text.h"
#include "game/hud/UIcontrol.h"
#include "game/zombies/CheckMapobject.h"
#include "game/zombies/Text_Effect.h"
#include "tests/game/core/GameplayFixture.h"

using namespace gw;
using gw::test::GameplayFixture;
using State = ZombieController::e_ZombieState;

namespace {

struct ZombieTest : GameplayFixture {
    void SetUp() override {
        buildScene();
        start();
    }
    // A zombie with an agent (no navigation mesh needed for its speed) at x.
    ZombieController* zombie(float x, bool chasing = false) {
        // The tests use x as the distance to the player.
        GameObject* go = GameObject::Create("Zombie");
        go->transform().position({x, 0, 0});
        go->AddComponent<NavMeshAgent>();
        auto* z = go->AddComponent<ZombieController>();
        // Set before the frame below, so the flag is already in place when that frame updates the
        // zombie.
        z->mb_CanRespondinStart = chasing;
        engine.frame();
        return z;
    }
    float agentSpeed(ZombieController* z) { return z->GetComponent<NavMeshAgent>()->speed; }
};

TEST_F(ZombieTest, a_dormant_zombie_is_alerted_inside_eight_but_not_at_eight) {
    struct Case {
        float distance;
        bool alerted;
    } cases[] = {{7.9f, true}, {8.0f, false}, {20.f, false}};
    for (const auto& c : cases) {
        // The helper has already run one frame, so the alert is read after the first update and
        // the state after a second.
        ZombieController* z = zombie(c.distance);
        EXPECT_EQ(z->mb_Alerted, c.alerted) << c.distance;
        engine.frame();
        if (!c.alerted) EXPECT_EQ(z->m_ZombieState, State::Idle);  // keeps waiting, turned to the player
        else EXPECT_NE(z->m_ZombieState, State::Idle);
        // Removed at the end of each pass so that the next distance is tried without this zombie.
        Object::Destroy(z->gameObject());
    }
}

TEST_F(ZombieTest, a_body_hit_of_30_leaves_70_and_plays_a_hit_reaction) {
    ZombieController* z = zombie(20);
    // The second argument tells the hits apart: the tests pass 0 for the body and 1 for the head.
    z->ApplyDamege(30, 0);
    EXPECT_EQ(z->_fCurrentHealth, 70);
    EXPECT_EQ(z->m_ZombieState, State::Hit);
    EXPECT_TRUE(z->mb_Hitted && z->mb_Alerted);
    EXPECT_EQ(agentSpeed(z), 0);
    // The reaction is picked at random from 14 to 16, so the test pins the range and not one
    // value.
    EXPECT_GE(z->_rand, 14);
    EXPECT_LE(z->_rand, 16);
    z->MakeHitFalse();
    EXPECT_FALSE(z->mb_Hitted);
    EXPECT_EQ(z->m_ZombieState, State::Attack);  // recorded, so the next choice is a change
    EXPECT_FALSE(z->mb_isDead);
}

TEST_F(ZombieTest, two_blast_hits_in_one_explosion_kill_at_the_second) {
    ZombieController* z = zombie(20);
    z->ApplyDamege(100, 0);
    EXPECT_FALSE(z->mb_isDead);  // health 0, but it dies when the reaction ends or it is hit again
    z->ApplyDamege(100, 0);
    EXPECT_TRUE(z->mb_isDead);
    EXPECT_EQ(z->m_ZombieState, State::Dead);
    // A Ref turns false once its object is destroyed, so it can still be asked after the removal,
    // when z must no longer be used.
    Ref<GameObject> body(z->gameObject());
    engine.runFor(2.1);
    EXPECT_FALSE(body);  // removed two seconds after death
}

TEST_F(ZombieTest, a_dying_zombie_hides_its_map_marker_which_stays_in_the_scene) {
    GameObject* go = GameObject::Create("Zombie");
    go->transform().position({30, 0, 0});
    go->AddComponent<NavMeshAgent>();
    auto* marker = go->AddComponent<CheckMapobject>();
    // The marker is created under the zombie, so the last expectation shows it outliving its
    // parent.
    marker->Iconobj = GameObject::Create("Marker", go);
    auto* z = go->AddComponent<ZombieController>();
    engine.frame();
    Ref<GameObject> icon = marker->Iconobj;
    Ref<GameObject> body(go);
    ASSERT_TRUE(icon->activeSelf());
    z->CallDead();
    EXPECT_FALSE(icon->activeSelf());
    engine.runFor(2.1);
    EXPECT_FALSE(body);
    EXPECT_TRUE(icon);
}

// The strike is called directly, with no wait for the zombie to decide on it. From 100 health a
// human kind takes 5 and the other kind 15, while AttackOthers leaves the player untouched.
TEST_F(ZombieTest, strikes_hurt_the_player_by_kind_and_never_for_attack_others) {
    struct Case {
        bool human;
        ZombieController::e_BehaviorType behaviour;
        float health;
    } cases[] = {{true, ZombieController::e_BehaviorType::AttacktoPlayer, 95},
                 {false, ZombieController::e_BehaviorType::AttacktoPlayer, 85},
                 {true, ZombieController::e_BehaviorType::AttackOthers, 100}};
    for (const auto& c : cases) {
        // Restored for each case, so that the expected healths do not add up: 95 and 85, not 95
        // and 80.
        player->Health = 100;
        ZombieController* z = zombie(1, true);
        z->Is_HumanType = c.human;
        z->m_BehaviorType = c.behaviour;
        z->ApplyDamagetoOthers();
        EXPECT_EQ(player->Health, c.health);
        Object::Destroy(z->gameObject());
    }
}

TEST_F(ZombieTest, a_chasing_zombie_walks_and_once_shot_keeps_its_lifelong_run_or_walk_choice) {
    ZombieController* z = zombie(20, true);
    engine.frame();
    EXPECT_EQ(z->m_ZombieState, State::Walk);
    EXPECT_EQ(agentSpeed(z), z->_fWalkSpeed);
    z->ApplyDamege(10, 0);
    z->MakeHitFalse();
    engine.frame();
    ASSERT_TRUE(z->_bcheckRun);
    // The choice is random, so it is read back and the state and speed are checked against it. The
    // second hit and reaction must then leave it as it was.
    const int choice = z->_int;
    EXPECT_EQ(z->m_ZombieState, choice == 1 ? State::Run : State::Walk);
    EXPECT_EQ(agentSpeed(z), choice == 1 ? z->_fRunSpeed : z->_fWalkSpeed);
    z->ApplyDamege(10, 0);
    z->MakeHitFalse();
    engine.frame();
    EXPECT_EQ(z->_int, choice);
}

TEST_F(ZombieTest, an_alerted_crawler_that_chose_to_run_moves_at_half_a_metre) {
    ZombieController* z = zombie(20);
    z->Is_Crawl = true;
    z->mb_Alerted = true;
    // Presetting the flag and the choice takes chance out of the test: the zombie counts as having
    // already decided to run.
    z->_bcheckRun = true;
    z->_int = 1;
    engine.frame();
    EXPECT_EQ(z->m_ZombieState, State::Run);
    EXPECT_EQ(agentSpeed(z), 0.5f);
    EXPECT_EQ(z->_rand, 22);
}

TEST_F(ZombieTest, within_attack_distance_it_stops_and_strikes) {
    ZombieController* z = zombie(1.5f, true);
    engine.frame();
    EXPECT_EQ(z->m_ZombieState, State::Attack);
    EXPECT_TRUE(z->mb_CanAttack);
    EXPECT_EQ(agentSpeed(z), 0);
    EXPECT_GE(z->_rand, 10);
    EXPECT_LE(z->_rand, 13);
}

TEST_F(ZombieTest, nothing_is_decided_outside_play) {
    // Changed before the zombie is made, so even its first frame falls outside play and the state
    // stays None. The direct strike from 1.5 away must do nothing either.
    gm->m_GameState = GameManager::e_GameState::LC;
    ZombieController* z = zombie(1.5f, true);
    engine.frame();
    EXPECT_EQ(z->m_ZombieState, State::None);
    z->ApplyDamagetoOthers();
    EXPECT_EQ(player->Health, 100);
}

// With floating texts in the scene, body hits show their damage and head
// shots take the head off.
struct ZombieWithDisplayTest : ZombieTest {
    UIcontrol* display = nullptr;
    GameObject* banner = nullptr;
    // The canvas and its components are made before the base SetUp starts the scene, so they
    // already exist at that point.
    void SetUp() override {
        GameObject* canvas = GameObject::Create("Canvas");
        display = canvas->AddComponent<UIcontrol>();
        banner = GameObject::Create("_gHeadshotEffect", canvas);
        // Starts hidden, so finding it active later proves that a hit showed it.
        banner->SetActive(false);
        display->_gHeadshotEffect = banner;
        canvas->AddComponent<Text_Effect>();
        ZombieTest::SetUp();
    }
    ZombieController* headedZombie(float x) {
        // The zombie has already run a frame when the head and blood are attached, so they need
        // only be set before the hit.
        ZombieController* z = zombie(x);
        GameObject* head = GameObject::Create("Head", z->gameObject());
        GameObject* blood = GameObject::Create("NeckBlood", z->gameObject());
        blood->SetActive(false);
        z->_gHead = head;
        z->_gBlood = blood;
        return z;
    }
};

TEST_F(ZombieWithDisplayTest, a_body_hit_shows_its_damage_as_a_floating_number) {
    ZombieController* z = zombie(20);
    z->ApplyDamege(30, 0);
    EXPECT_EQ(z->_fCurrentHealth, 70);
    GameObject* number = GameObject::Find("DamageNumber");
    ASSERT_NE(number, nullptr);
    EXPECT_EQ(number->GetComponent<Text>()->text, "30");
}

TEST_F(ZombieWithDisplayTest, a_head_shot_takes_the_head_off_kills_and_counts) {
    // The count is static and outlives a test, so it is zeroed here for the exact comparison
    // below.
    UIcontrol::Noofheadshots = 0;
    ZombieController* z = headedZombie(20);
    // A body hit of 100 leaves the zombie standing at health 0, while the same damage to the head
    // kills at once.
    z->ApplyDamege(100, 1);
    EXPECT_TRUE(z->mb_isDead);
    EXPECT_FALSE(z->_gHead->activeSelf());
    EXPECT_TRUE(z->_gBlood->activeSelf());
    EXPECT_TRUE(banner->activeSelf());
    EXPECT_EQ(UIcontrol::Noofheadshots, 1);
    EXPECT_EQ(GameObject::Find("DamageNumber"), nullptr);
    // Just past one second, by which time the banner has hidden itself again.
    engine.runFor(1.1);
    EXPECT_FALSE(banner->activeSelf());
}

TEST_F(ZombieWithDisplayTest, a_head_shot_on_a_zombie_without_a_head_only_deals_its_damage) {
    UIcontrol::Noofheadshots = 0;
    ZombieController* z = zombie(20);
    z->ApplyDamege(100, 1);
    EXPECT_FALSE(z->mb_isDead);  // it falls when the hit reaction ends
    EXPECT_EQ(z->_fCurrentHealth, 0);
    EXPECT_TRUE(banner->activeSelf());  // the banner follows the health, not the head
    EXPECT_EQ(UIcontrol::Noofheadshots, 1);
}

}  // namespace
