/*
 * Runs the weapon templates and the effect pool against real physics, from a single blood burst to
 * a pistol fired for a second. The fixture registers the templates, builds the scene and then the
 * pool; tests take objects from the pool or instantiate a template, step the engine and see what
 * is still active. Pooled effects and shells end by being deactivated, ready for reuse, while a
 * planted bomb and its blast are destroyed. The last test joins the whole path: player, weapon,
 * ray, zombie, blood and shells.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "content/LevelTable.h"
#include "content/kit/GunLooks.h"
#include "content/sound/SoundLibrary.h"
#include "content/templates/WeaponTemplates.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "game/weapons/Poolmanager.h"
#include "game/weapons/WeaponManger.h"
#include "game/zombies/BarrelManager.h"
#include "game/zombies/Grenade.h"
#include "tests/game/core/GameplayFixture.h"

using namespace gw;
using namespace gw::content;

namespace {

// Kinds of pooled effect. The same number is the argument of `GetPoolobject` and the index into
// `Allbulletobjects`.
constexpr int kBlood = 0, kImpact = 1, kBlast = 15;

// The real templates and pool in a bare gameplay scene with physics.
struct WeaponTemplatesTest : test::GameplayFixture {
    Poolmanager* pool = nullptr;

    void SetUp() override {
        engine.addSystem<PhysicsSystem>();
        registerWeaponTemplates();
        buildScene();
        start();
        // Forty units back, the player is clear of the bodies and rays the tests place around the
        // origin.
        player->transform().position({0, 0, -40});
        pool = buildEffectPool(*GameObject::Create("Effects"));
        engine.frame();
    }
    // The time scale is global and one test pauses the game; a failed assertion there must not
    // leave the next test standing still.
    void TearDown() override { Time::timeScale(1); }

    // The box is 1 thick and centred at -0.5, which puts its upper face at y = 0.
    static void floor() {
        GameObject* go = GameObject::Create("Floor");
        go->transform().position({0, -0.5f, 0});
        go->AddComponent<BoxCollider>()->size = {40, 1, 40};
    }
    // Climbs the parents from `child`, which counts as under itself. A null child gives false.
    static bool isUnder(const GameObject* child, const GameObject* root) {
        for (const Transform* t = child ? &child->transform() : nullptr; t; t = t->parent())
            if (t->gameObject() == root) return true;
        return false;
    }
};

TEST_F(WeaponTemplatesTest, the_blood_pool_makes_ten_then_reuses_one_only_once_it_has_put_itself_away_in_game_time) {
    ASSERT_EQ(Poolmanager::Obj.get(), pool);
    GameObject* first = pool->GetPoolobject(kBlood);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->name, "BloodBurst");
    // A head start of 0.3 s for the first burst, so that later it can be gone while the other nine
    // still show.
    engine.runFor(0.3);
    std::vector<GameObject*> made{first};
    for (int i = 1; i < 10; ++i) made.push_back(pool->GetPoolobject(kBlood));
    for (size_t i = 0; i < made.size(); ++i) {
        ASSERT_NE(made[i], nullptr) << i;
        for (size_t j = 0; j < i; ++j) EXPECT_NE(made[i], made[j]) << "a fresh object each time up to the limit";
    }
    EXPECT_EQ(pool->GetPoolobject(kBlood), nullptr);  // all ten still showing

    // A paused game puts nothing away, however long it stands.
    Time::timeScale(0);
    engine.runFor(2);
    EXPECT_TRUE(first->activeSelf());
    EXPECT_EQ(pool->GetPoolobject(kBlood), nullptr);

    Time::timeScale(1);
    engine.runFor(0.35);  // the first is 0.65 s old, the others 0.35 s
    EXPECT_FALSE(first->activeSelf());
    EXPECT_TRUE(made[1]->activeSelf());
    // The burst that put itself away is handed out again and made active, which leaves the pool
    // with none idle once more. The refused requests added nothing either, so the size below stays
    // at ten.
    EXPECT_EQ(pool->GetPoolobject(kBlood), first);
    EXPECT_TRUE(first->activeSelf());
    EXPECT_EQ(pool->GetPoolobject(kBlood), nullptr);
    EXPECT_EQ(pool->Allbulletobjects[kBlood].Objectpool.size(), 10u);
}

TEST_F(WeaponTemplatesTest, each_kind_keeps_its_own_limit_and_unused_kinds_give_nothing) {
    // Three blasts are this kind's limit, against ten for blood.
    for (int i = 0; i < 3; ++i) EXPECT_NE(pool->GetPoolobject(kBlast), nullptr) << i;
    EXPECT_EQ(pool->GetPoolobject(kBlast), nullptr);
    EXPECT_NE(pool->GetPoolobject(kImpact), nullptr);  // the blasts use none of the impacts' room
    // An unused kind and a negative one both answer null, and must do so without a log line about
    // something not registered.
    for (int kind : {2, 14, 16, -1}) EXPECT_EQ(pool->GetPoolobject(kind), nullptr) << kind;
    EXPECT_FALSE(Log::capturedContains("is not registered"));
}

TEST_F(WeaponTemplatesTest, a_thrown_grenade_comes_to_rest_goes_off_once_at_three_seconds_and_its_blast_returns_to_the_pool) {
    floor();
    GameObject* g = Template(kGrenadeTemplate).Instantiate({1, 1, 2});
    ASSERT_NE(g, nullptr);
    auto* grenade = g->GetComponent<Grenade>();
    ASSERT_NE(grenade, nullptr);
    auto* body = g->GetComponent<Rigidbody>();
    ASSERT_NE(body, nullptr);
    body->AddForce({0, 0, 1.5f}, ForceMode::Impulse);
    // The checks at 2.9 s and 3.1 s stand on either side of the three-second fuse.
    engine.runFor(2.9);
    EXPECT_FALSE(grenade->hasExploded);
    // With the floor's face at 0, the centre may rest between 0.025 and 0.085.
    EXPECT_NEAR(g->transform().position().y, 0.055f, 0.03f) << "lies on the floor";

    engine.runFor(0.2);
    ASSERT_TRUE(grenade->hasExploded);
    // The spent grenade is deactivated but not destroyed, so its position can still be compared
    // with the blast's below.
    EXPECT_FALSE(g->activeSelf());
    GameObject* blast = grenade->Expolsionobj.get();
    ASSERT_NE(blast, nullptr);
    EXPECT_EQ(blast->name, "GrenadeBlast");
    EXPECT_TRUE(blast->activeSelf());
    EXPECT_LT(glm::distance(blast->transform().position(), g->transform().position()), 1e-4f);

    engine.runFor(1.6);
    EXPECT_FALSE(blast->activeSelf()) << "back in the pool";
    EXPECT_EQ(pool->Allbulletobjects[kBlast].Objectpool.size(), 1u);
    // Once the pool holds its three, the one that went off is the one reused.
    for (int i = 0; i < 2; ++i) EXPECT_NE(pool->GetPoolobject(kBlast), blast);
    // The pool held one blast and the loop made two more, reaching the limit of three. Those two
    // are still showing, so the fourth request can only be met by the first, which is idle.
    EXPECT_EQ(pool->GetPoolobject(kBlast), blast);
}

TEST_F(WeaponTemplatesTest, spent_shells_let_the_shot_ray_through_and_put_themselves_away) {
    GameObject* shell = Template(kShellTemplate).Instantiate({0, 1, 0});
    ASSERT_NE(shell, nullptr);
    // Without gravity the shell hangs at y = 1, in the path of both rays.
    shell->GetComponent<Rigidbody>()->useGravity = false;
    engine.frame();
    RaycastHit hit;
    // This ray, with no layer left out, proves there is a collider to hit. Without it the miss
    // below could just mean an empty scene.
    EXPECT_TRUE(Physics::Raycast({0, 1, -2}, {0, 0, 1}, hit, 5)) << "it has a body to bounce with";
    EXPECT_FALSE(Physics::Raycast({0, 1, -2}, {0, 0, 1}, hit, 5, LayerMask::AllExcept(8))) << "but the weapon's ray passes it";
    // Still there after 2.4 s and gone 0.2 s later, so a shell lasts about two and a half seconds.
    engine.runFor(2.4);
    EXPECT_TRUE(shell->activeSelf());
    engine.runFor(0.2);
    EXPECT_FALSE(shell->activeSelf());
}

TEST_F(WeaponTemplatesTest, a_planted_time_bomb_answers_the_shot_ray_and_blows_up_into_a_blast_that_clears_away) {
    GameObject* bomb = Template(kTimeBombTemplate).Instantiate({0, 1, 0});
    ASSERT_NE(bomb, nullptr);
    // The bomb is destroyed further down, when the raw pointer may no longer be used; the `Ref`
    // then tests false.
    Ref<GameObject> alive(bomb);
    engine.frame();
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 1, -3}, {0, 0, 1}, hit, 10, LayerMask::AllExcept(8)));
    EXPECT_EQ(hit.tag, "TimeBomb");
    EXPECT_EQ(hit.gameObject, bomb);
    auto* explosive = hit.gameObject->GetComponent<BarrelManager>();
    ASSERT_NE(explosive, nullptr);
    // A child carrying the tag too would raise this count.
    EXPECT_EQ(GameObject::FindGameObjectsWithTag("TimeBomb").size(), 1u) << "only the bomb itself matches";

    explosive->Call_Explosion();
    // The tag goes at once, while the bomb object itself still exists, so a search by tag no
    // longer finds a bomb that has gone off.
    EXPECT_EQ(bomb->tag, "Untagged");
    Ref<GameObject> blast(GameObject::Find("GrenadeBlast"));
    ASSERT_TRUE(blast);
    engine.runFor(1.6);
    EXPECT_FALSE(alive);
    // The blast outlives its bomb, so it cannot be a part of it. By 5.2 s after the explosion it
    // is destroyed as well, unlike a pooled blast, which stays for reuse.
    EXPECT_TRUE(blast);
    engine.runFor(3.6);
    EXPECT_FALSE(blast);
}

TEST_F(WeaponTemplatesTest, every_gun_model_gets_its_own_flash_port_source_and_class_sound) {
    GameObject* rack = GameObject::Create("Rack");
    // Under an inactive rack the guns are set up without being active in the scene.
    rack->SetActive(false);
    GameObject* cam = GameObject::Create("Main Camera");
    const AudioClipPtr sniperShot = SoundLibrary::get("gunshot_sniper");
    for (int i = 0; i < GunLooks::count(); ++i) {
        const GunLook& look = GunLooks::at(i);
        GameObject* gun = GunLooks::build(*rack, i);
        WeaponManger* w = configureWeapon(*gun, LevelTable::get().gun(i), cam);
        ASSERT_NE(w, nullptr);
        ASSERT_TRUE(w->Muzzleflareobj) << look.name;
        EXPECT_EQ(w->Muzzleflareobj->name, "MuzzleFlash");
        EXPECT_TRUE(isUnder(w->Muzzleflareobj.get(), gun)) << look.name;
        ASSERT_TRUE(w->shellPos) << look.name;
        EXPECT_TRUE(isUnder(w->shellPos.get(), gun)) << look.name;
        ASSERT_TRUE(w->fireAudioSource) << look.name;
        EXPECT_EQ(w->fireAudioSource->gameObject(), gun);
        EXPECT_FALSE(w->fireAudioSource->playOnAwake);
        ASSERT_NE(w->fireSound, nullptr);
        // The library shares one clip per name, so comparing pointers is enough. The check works
        // both ways: snipers must have this clip and other guns must not.
        EXPECT_EQ(w->fireSound == sniperShot, look.isSniper()) << look.name;
        EXPECT_EQ(w->Is_Sniper, look.isSniper()) << look.name;
        EXPECT_TRUE(w->shell.exists());
        EXPECT_EQ(w->Camerobj.get(), cam);
    }
}

TEST_F(WeaponTemplatesTest, a_configured_pistol_fires_at_its_table_rate_and_leaves_blood_and_shells) {
    ZombieController* zombie = GameObject::Create("Zombie")->AddComponent<ZombieController>();
    GameObject* bodyPart = GameObject::Create("Body", zombie->gameObject());
    bodyPart->tag = "Body";
    bodyPart->transform().localPosition({0, 1.2f, 0});
    bodyPart->AddComponent<SphereCollider>()->radius = 0.3f;
    GameObject* cam = GameObject::Create("Main Camera");
    // The camera looks along z at the height of the body part. Its sphere has a radius of 0.3
    // around z = 0, so the ray meets it at z = -0.3, where the blood is expected below.
    cam->transform().position({0, 1.2f, -5});

    const GunRow& row = LevelTable::get().gun(0);
    ASSERT_FALSE(row.sniper);
    player->Weapondamagevalues = {row.damage};
    GameObject* gun = GunLooks::build(*player->gameObject(), 0);
    WeaponManger* w = configureWeapon(*gun, row, cam);
    engine.frame();

    // The trigger held through the player for a second of 60 frames: a shot
    // on the first frame, then one every `send_rate` of the table.
    player->Allguns = {gun};
    ASSERT_EQ(player->activeWeapon(), w);
    // Counts the shots at 0, one rate, two rates and so on that fit in 60 frames. With a rate of
    // 0.1 s this is 0.9917 / 0.1 = 9.92, rounded up to 10: shots from 0 to 0.9 s. Taking off half
    // a frame keeps a shot due at exactly 1 s from being counted.
    const int expected = int(std::ceil((1.0 - 0.5 / 60) / double(row.sendRate)));
    ASSERT_LE(expected, row.magazine) << "no reload within the second";
    std::vector<float> shots;
    engine.runFor(1.0);  // a break: the cadence starts from the first shot
    player->Firenow();
    for (int i = 0; i < 60; ++i) {
        const int before = w->FiredBullets;
        engine.frame();
        // A shot is recognised by the counter rising during the frame, and stamped with that
        // frame's time.
        if (w->FiredBullets > before) shots.push_back(Time::time());
        if (i == 0) EXPECT_FLOAT_EQ(zombie->_fCurrentHealth, 100.f - float(row.damage)) << "the table's body damage";
    }
    player->Stopfire();
    EXPECT_EQ(w->FiredBullets, expected);
    ASSERT_EQ(shots.size(), size_t(expected));
    // Shots fall on whole frames, so a gap may differ from the rate by up to one frame.
    for (size_t i = 1; i < shots.size(); ++i) EXPECT_NEAR(shots[i] - shots[i - 1], row.sendRate, 1.f / 60 + 1e-4f) << i;
    const auto& blood = pool->Allbulletobjects[kBlood].Objectpool;
    ASSERT_EQ(blood.size(), size_t(expected));
    EXPECT_NEAR(blood.back()->transform().position().z, -0.3f, 0.01f) << "on the body's surface";
    engine.runFor(0.15);  // the last shell leaves a tenth of a second after its shot
    ASSERT_EQ(w->Bulletshells.size(), size_t(expected));
    for (const auto& s : w->Bulletshells) EXPECT_EQ(s->name, "Shell");
    // Longer than a shell's life, so even the last one has been put away. They stay in the list,
    // inactive.
    engine.runFor(2.6);
    for (const auto& s : w->Bulletshells) EXPECT_FALSE(s->activeSelf()) << "ready for the eleventh shot";
}

}  // namespace
