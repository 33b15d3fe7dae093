/*
 * Checks how blasts spread from mines, barrels and a grenade to zombies, the player and other
 * explosives. The tests place objects close together near the origin, let the engine run and then
 * read tags, health and whether the objects still exist. Where a delay matters, the waits end just
 * before and just after the moment something should happen.
 */
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "game/zombies/BarrelManager.h"
#include "game/zombies/Grenade.h"
#include "game/zombies/LandMineManager.h"
#include "tests/game/core/GameplayFixture.h"

using namespace gw;
using gw::test::GameplayFixture;

namespace {

struct ExplosivesTest : GameplayFixture {
    void SetUp() override {
        engine.addSystem<PhysicsSystem>();
        buildScene();
        start();
        player->transform().position({0, 0, -40});  // out of every blast unless a test moves it
    }
    GameObject* armed(const char* tag, glm::vec3 at) {
        GameObject* go = GameObject::Create(tag, nullptr);
        go->tag = tag;
        go->transform().position(at);
        go->AddComponent<SphereCollider>()->radius = 0.3f;
        auto* body = go->AddComponent<Rigidbody>();
        body->isKinematic = true;
        return go;
    }
    LandMineManager* mine(glm::vec3 at) { return armed("LandMine_Exp", at)->AddComponent<LandMineManager>(); }
    BarrelManager* barrel(glm::vec3 at) { return armed("Barrel_Exp", at)->AddComponent<BarrelManager>(); }
    // A zombie with two body colliders and a head.
    ZombieController* zombie(glm::vec3 at) {
        GameObject* z = GameObject::Create("Zombie");
        z->transform().position(at);
        auto* zc = z->AddComponent<ZombieController>();
        // A blast hits per collider, so these two parts make one blast count as two hits.
        for (float y : {0.5f, 1.2f}) {
            GameObject* part = GameObject::Create("Body", z);
            part->tag = "Body";
            part->transform().localPosition({0, y, 0});
            part->AddComponent<SphereCollider>()->radius = 0.3f;
        }
        engine.runFor(0.1);
        return zc;
    }
};

TEST_F(ExplosivesTest, a_mine_sets_its_neighbour_off_half_a_second_after_its_own_blast) {
    LandMineManager* first = mine({0, 0, 0});
    LandMineManager* second = mine({2, 0, 0});
    // The blasts destroy these objects, so they are watched through Refs, which turn false once
    // the object is gone. The raw pointers must not be used after that.
    Ref<GameObject> a(first->gameObject()), b(second->gameObject());
    engine.runFor(0.1);
    // A mine goes off 0.5 s after it is triggered: the first at 0.5 s, which triggers the second
    // to go at about 1.0 s. The checks fall at 0.45, 0.55 and 1.1 s after this call.
    first->Explosion_Call();
    engine.runFor(0.45);
    EXPECT_TRUE(a && b);
    engine.runFor(0.1);
    EXPECT_FALSE(a);             // gone with its own blast
    ASSERT_TRUE(b);
    EXPECT_EQ(b->tag, "LandMine_Exp");  // triggered, not yet gone off
    engine.runFor(0.55);
    EXPECT_FALSE(b);
}

TEST_F(ExplosivesTest, a_blast_hits_each_body_collider_so_two_kill_and_the_player_is_spared) {
    ZombieController* z = zombie({1, 0, 0});
    player->transform().position({-1, 0, 0});
    player->gameObject()->tag = "Player";
    player->gameObject()->AddComponent<SphereCollider>()->radius = 0.4f;
    LandMineManager* m = mine({0, 0, 0});
    engine.runFor(0.1);
    m->Explosion_Call();
    engine.runFor(0.6);
    EXPECT_TRUE(z->mb_isDead);  // the first hit left it at 0, the second killed it
    EXPECT_EQ(player->Health, 100);
    // The log line shows that the blast did reach the player, so the untouched health is not a
    // matter of distance.
    EXPECT_TRUE(Log::capturedContains("Player Got Effect"));
}

TEST_F(ExplosivesTest, a_barrel_blast_hurts_zombies_but_sets_off_no_other_explosive) {
    ZombieController* z = zombie({1, 0, 0});
    BarrelManager* b = barrel({0, 0, 0});
    LandMineManager* nearMine = mine({2, 0, 0});
    BarrelManager* nearBarrel = barrel({-2, 0, 0});
    engine.runFor(0.1);
    Ref<GameObject> self(b->gameObject());
    b->Call_Explosion();
    EXPECT_EQ(self->tag, "Untagged");
    // No frame has run since the call, so a barrel deals its damage inside Call_Explosion(),
    // without a mine's delay.
    EXPECT_TRUE(z->mb_isDead);
    engine.runFor(2);
    EXPECT_FALSE(self);  // removed 1.5 s later
    EXPECT_EQ(nearMine->gameObject()->tag, "LandMine_Exp");
    EXPECT_EQ(nearBarrel->gameObject()->tag, "Barrel_Exp");
}

TEST_F(ExplosivesTest, a_grenade_goes_off_once_when_its_fuse_has_burnt) {
    ZombieController* z = zombie({1, 0, 0});
    GameObject* g = GameObject::Create("Grenade");
    auto* grenade = g->AddComponent<Grenade>();
    // No call sets the grenade off. Its fuse runs by itself, and the checks at 2.9 and 3.1 s
    // enclose its end.
    engine.runFor(2.9);
    EXPECT_FALSE(grenade->hasExploded);
    EXPECT_FALSE(z->mb_isDead);
    engine.runFor(0.2);
    EXPECT_TRUE(grenade->hasExploded);
    EXPECT_FALSE(g->activeSelf());
    EXPECT_TRUE(z->mb_isDead);
    EXPECT_NE(Ref<GameObject>(g), nullptr);  // kept, never goes off again
}

}  // namespace
