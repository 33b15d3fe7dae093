/*
 * Checks shooting from the trigger to its effects. A test fires through the display's button
 * handlers with holdFireFor() or calls Firenow() directly, then reads the weapon's shot count, the
 * zombie's health and the counter's text. Tests step the engine themselves, so fire rate, reload
 * and shell ejection are measured in simulated time. The object pool is checked on a bare engine
 * without a player.
 */
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/weapons/Bulletscript.h"
#include "game/weapons/Poolmanager.h"
#include "game/zombies/ZombieController.h"
#include "tests/game/player/PlayerFixture.h"

using namespace gw;
using gw::test::PlayerFixture;

namespace {

struct WeaponTest : PlayerFixture {
    // A zombie `distance` ahead, its feet at `y`: the body is on the line of fire
    // at the default height, the head when it stands a unit lower.
    ZombieController* zombie(float distance, float y = -1) {
        GameObject* root = GameObject::Create("Zombie");
        root->transform().position({0, y, distance});
        auto* z = root->AddComponent<ZombieController>();
        // With the root at y = -1 the body box is centred at height 0 and the head begins at 0.8.
        // With y = -2 the head is centred at 0 and the body ends at -0.4, so a level shot at
        // height 0 meets one or the other.
        GameObject* body = GameObject::Create("Body", root);
        body->tag = "Body";
        body->AddComponent<BoxCollider>()->size = {0.8f, 1.2f, 0.5f};
        body->transform().localPosition({0, 1, 0});
        GameObject* headObj = GameObject::Create("Head", root);
        headObj->tag = "Head";
        headObj->AddComponent<BoxCollider>()->size = {0.4f, 0.4f, 0.4f};
        headObj->transform().localPosition({0, 2, 0});
        engine.frame();
        return z;
    }
    // The fire button held through the display's handlers for `seconds` of
    // frames. The weapon's cadence is left as the last hold left it, so a
    // hold after a break has to resynchronise by itself.
    void holdFireFor(double seconds, double frame = 1.0 / 60.0) {
        display->Shootnow();
        // The small margin absorbs rounding in the summed frame times, so one second at 1/60 gives
        // 60 frames and not 61.
        for (double t = 0; t < seconds - 1e-9; t += frame) engine.frame(frame);
        display->Stopshootnow();
    }
};

TEST_F(WeaponTest, a_held_trigger_fires_ten_shots_in_the_first_second_and_below_ten_frames_a_second_one_a_frame) {
    weapon->MagazineSize = 100;
    engine.runFor(3.0);  // the first hold comes long after the cadence's start
    holdFireFor(1.0);
    EXPECT_EQ(weapon->FiredBullets, 10);
    engine.runFor(2.0);
    // Four frames of 0.25 s, each longer than the 0.1 s between shots, yield one shot apiece with
    // no catching up: 10 + 4 = 14.
    holdFireFor(1.0, 0.25);  // 4 fps, after a break
    EXPECT_EQ(weapon->FiredBullets, 14);
    holdFireFor(0.5, 0.25);  // no break: the cadence goes on from the last shot
    EXPECT_EQ(weapon->FiredBullets, 16);
}

TEST_F(WeaponTest, the_shot_that_empties_the_magazine_still_fires_and_starts_the_reload) {
    weapon->MagazineSize = 2;
    ZombieController* z = zombie(10);
    const float before = z->_fCurrentHealth;
    // At ten shots a second, 0.15 s has room for two. Both must hit for 68 points to be lost, so
    // the last round does its damage before the reload blocks the weapon.
    holdFireFor(0.15);
    EXPECT_EQ(weapon->FiredBullets, 2);
    EXPECT_FLOAT_EQ(z->_fCurrentHealth, before - 68);
    EXPECT_TRUE(weapon->Isreloading);
    EXPECT_TRUE(player->IsReloading);
    EXPECT_EQ(display->_MegazineSize->text, "RELOADING");
    engine.runFor(2.6);
    EXPECT_FALSE(weapon->Isreloading);
    EXPECT_EQ(display->_MegazineSize->text, "2");
}

TEST_F(WeaponTest, attempts_while_reloading_or_outside_play_count_but_hit_nothing) {
    ZombieController* z = zombie(10);
    const float before = z->_fCurrentHealth;
    // Puts the weapon in each blocked state by hand. FiredBullets still rises both times, so it
    // counts attempts and not hits.
    weapon->Isreloading = true;
    weapon->Firenow();
    weapon->Isreloading = false;
    gm->m_GameState = GameManager::e_GameState::Pause;
    weapon->Firenow();
    EXPECT_EQ(weapon->FiredBullets, 2);
    EXPECT_EQ(z->_fCurrentHealth, before);
}

TEST_F(WeaponTest, a_head_hit_deals_a_hundred_and_a_body_hit_the_first_damage_value) {
    player->Weapondamagevalues = {12};
    ZombieController* body = zombie(10);
    const float full = body->_fCurrentHealth;
    weapon->Firenow();
    EXPECT_FLOAT_EQ(body->_fCurrentHealth, full - 12);
    body->gameObject()->SetActive(false);
    ZombieController* headed = zombie(5, -2);  // its head on the line of fire, its body below
    weapon->Firenow();
    EXPECT_FLOAT_EQ(headed->_fCurrentHealth, full - 100);
}

TEST_F(WeaponTest, a_shot_into_empty_space_counts_and_the_counter_shows_what_is_left) {
    display->_MegazineSize->text = "30";
    weapon->Firenow();
    EXPECT_EQ(weapon->FiredBullets, 1);
    EXPECT_EQ(display->_MegazineSize->text, "29");
}

struct Shells : WeaponTest {
    void SetUp() override {
        Template::Register("TestShell", [](GameObject& root) {
            root.AddComponent<CapsuleCollider>()->radius = 0.01f;
            root.AddComponent<Rigidbody>()->mass = 0.01f;
        });
        // The base SetUp() has to run before the weapon pointer is used. The large magazine keeps
        // the test's twelve shots clear of a reload.
        WeaponTest::SetUp();
        weapon->shell = Template("TestShell");
        weapon->shellPos = GameObject::Create("ShellPos", weapon->gameObject());
        weapon->MagazineSize = 100;
    }
};

TEST_F(Shells, the_eleventh_shell_reuses_an_inactive_one_and_none_is_ejected_while_all_ten_tumble) {
    // Direct calls skip the trigger's pacing, so ten shots fall together and each adds a shell.
    // The eleventh finds all ten active and adds none; once one is switched off, the twelfth shot
    // switches that same one on again.
    for (int i = 0; i < 10; ++i) weapon->Firenow();
    engine.runFor(0.2);
    ASSERT_EQ(weapon->Bulletshells.size(), 10u);
    weapon->Firenow();
    engine.runFor(0.2);
    EXPECT_EQ(weapon->Bulletshells.size(), 10u);
    for (const auto& s : weapon->Bulletshells) EXPECT_TRUE(s->activeSelf());

    weapon->Bulletshells[3]->SetActive(false);
    weapon->Firenow();
    engine.runFor(0.2);
    EXPECT_EQ(weapon->Bulletshells.size(), 10u);
    EXPECT_TRUE(weapon->Bulletshells[3]->activeSelf());
}

TEST(Poolmanager, makes_objects_up_to_the_limit_then_reuses_switched_off_ones_and_returns_nothing_when_all_show) {
    Engine engine;
    Template::Register("TestSpark", [](GameObject&) {});
    auto* pool = GameObject::Create("Pool")->AddComponent<Poolmanager>();
    pool->Allbulletobjects.resize(2);
    pool->Allbulletobjects[1].Objecttoinstantiate = Template("TestSpark");
    pool->Allbulletobjects[1].Maximumvalue = 2;
    GameObject* a = pool->GetPoolobject(1);
    GameObject* b = pool->GetPoolobject(1);
    ASSERT_TRUE(a && b);
    EXPECT_NE(a, b);
    EXPECT_EQ(pool->GetPoolobject(1), nullptr);
    // Switching b off frees its place under the limit of two, and the pool hands it back already
    // switched on.
    b->SetActive(false);
    EXPECT_EQ(pool->GetPoolobject(1), b);
    EXPECT_TRUE(b->activeSelf());
    EXPECT_EQ(pool->GetPoolobject(0), nullptr);   // a kind with no template
    EXPECT_EQ(pool->GetPoolobject(15), nullptr);  // a kind the scene never set up
}

TEST_F(WeaponTest, an_enemy_projectile_within_reach_of_the_player_hurts_for_one_and_is_spent) {
    character->AddComponent<CapsuleCollider>()->radius = 0.4f;
    character->transform().position({0, 0, 20});
    GameObject* shot = GameObject::Create("EnemyBullet");
    shot->AddComponent<Bulletscript>();
    // Several frames pass and health is still down by only one, so the hit counts once. The
    // projectile is switched off, not destroyed, which is why its pointer can still be read.
    engine.runFor(0.3);
    EXPECT_EQ(player->Health, 99);
    EXPECT_FALSE(shot->activeSelf());
}

}  // namespace
