/*
 * Runs each scene prop in a small engine of its own, with just the objects and systems it needs,
 * and compares what it does over simulated time with figures worked out in the test. The fixtures
 * build the objects and step the engine, so that components have started and triggers have been
 * noticed before results are read. The flicker test also replays the random draws, so it depends
 * on the seed and on the order of the draws.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/anim/Animation.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/anim/ClipBuilder.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Core.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Light.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/RectTransform.h"
#include "game/player/Playercontrol.h"
#include "game/zombies/Canvashandler.h"
#include "game/zombies/CheckMapobject.h"
#include "game/zombies/LightEffect.h"
#include "game/zombies/LightFade.h"
#include "game/zombies/QAParking_Door.h"
#include "game/zombies/Respawner.h"
#include "game/zombies/ZombieController.h"
#include "game/zombies/ZombieGroan.h"
#include "game/zombies/Rotate.h"

using namespace gw;

namespace {

void expectNear(glm::vec3 actual, glm::vec3 expected, const std::string& what, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}

// ---- Minimap marker -------------------------------------------------------

struct MapMarkerTest : testing::Test {
    Engine engine;
    GameObject* playerObj = nullptr;

    // The player stands off the origin, so a marker measured from the origin instead of from the
    // player would fail.
    MapMarkerTest() {
        playerObj = GameObject::Create("Player");
        playerObj->transform().position({2, 0, 1});
        playerObj->AddComponent<Playercontrol>();
    }
    // A marked object with its marker as a child, as the templates build it.
    CheckMapobject* marked(glm::vec3 at) {
        GameObject* go = GameObject::Create("Zombie");
        go->transform().position(at);
        auto* marker = go->AddComponent<CheckMapobject>();
        marker->Iconobj = GameObject::Create("Marker", go);
        // The marker is handed over before this frame, in which the component takes it off its
        // parent and places it for the first time.
        engine.frame();
        return marker;
    }
};

TEST_F(MapMarkerTest, marker_sits_under_its_object_within_ten_and_on_the_ten_metre_sphere_beyond) {
    struct Case {
        glm::vec3 object;
        glm::vec3 marker;
    } cases[] = {
        {{8, 3, 1}, {8, 0, 1}},       // 6 away: the object's ground point
        {{12, 5, 1}, {12, 0, 1}},     // exactly 10 counts as inside
        {{2, 0, 26}, {2, 0, 11}},     // 25 away: 10 from the player toward it
        {{-23, 7, 1}, {-8, 0, 1}},
    };
    // Distance is taken along the ground: (12, 5, 1) is 10 away in x but about 11.2 with its
    // height, and still counts as inside. For (2, 0, 26) the offset of 25 along z is cut to 10,
    // giving z = 1 + 10 = 11. For (-23, 7, 1) x becomes 2 - 10 = -8 and the height is dropped.
    for (const Case& c : cases) {
        CheckMapobject* m = marked(c.object);
        const std::string what = "object at " + std::to_string(c.object.x) + "," + std::to_string(c.object.z);
        EXPECT_EQ(m->Playerobj.get(), playerObj) << what;
        EXPECT_EQ(m->_playerref.get(), Playercontrol::Obj.get()) << what;
        expectNear(m->Iconobj->transform().position(), c.marker, what);
        Object::Destroy(m->gameObject());
    }
}

TEST_F(MapMarkerTest, detached_marker_follows_its_object_and_outlives_it) {
    CheckMapobject* m = marked({5, 0, 1});
    Ref<GameObject> icon = m->Iconobj;
    EXPECT_EQ(icon->transform().parent(), nullptr);
    m->transform().position({2, 0, 40});
    engine.frame();
    expectNear(icon->transform().position(), {2, 0, 11}, "after moving away");
    EXPECT_FLOAT_EQ(glm::length(icon->transform().position() - playerObj->transform().position()), 10);
    Object::Destroy(m->gameObject());
    engine.frame();
    EXPECT_TRUE(icon);
}

TEST_F(MapMarkerTest, without_a_player_the_marker_stays_where_it_started) {
    Object::Destroy(playerObj);
    // This frame completes the removal, so the marker's component starts with no player to find.
    // The icon then keeps the place it had as a child, height 2 included, instead of dropping to
    // the ground.
    engine.frame();
    CheckMapobject* m = marked({30, 2, 0});
    engine.frame();
    EXPECT_FALSE(m->Playerobj);
    expectNear(m->Iconobj->transform().position(), {30, 2, 0}, "no player");
}

// ---- Triggers: door and respawn point ------------------------------------

struct TriggerPropsTest : testing::Test {
    Engine engine;
    PhysicsSystem* physics = engine.addSystem<PhysicsSystem>();
    AnimationSystem* animation = engine.addSystem<AnimationSystem>();

    static GameObject* trigger(const std::string& name, glm::vec3 at) {
        GameObject* go = GameObject::Create(name);
        go->transform().position(at);
        auto* box = go->AddComponent<BoxCollider>();
        box->size = {2, 2, 2};
        box->isTrigger = true;
        return go;
    }
    static GameObject* walker(const std::string& tag, glm::vec3 at) {
        GameObject* go = GameObject::Create("Walker");
        go->tag = tag;
        go->transform().position(at);
        go->AddComponent<BoxCollider>()->size = {0.5f, 0.5f, 0.5f};
        // Kinematic, so the walker stays where it is put instead of falling.
        go->AddComponent<Rigidbody>()->isKinematic = true;
        return go;
    }
    // Puts the object there at once, then runs 0.1 s in which physics notices that it entered or
    // left a trigger. Tests that time something must count that 0.1 s.
    void moveTo(GameObject* go, glm::vec3 at) {
        go->transform().position(at);
        engine.runFor(0.1);
    }
};

struct DoorTest : TriggerPropsTest {
    GameObject* door = nullptr;
    GameObject* leaf = nullptr;
    Animation* anim = nullptr;

    DoorTest() {
        door = trigger("Door", {0, 1, 0});
        leaf = GameObject::Create("Leaf", door);
        anim = door->AddComponent<Animation>();
        // Without autoplay the door stands shut until something triggers it. The clip is set
        // before the door component starts, because that is when the component reads it.
        anim->playAutomatically = false;
        // The leaf slides two units in a second.
        anim->clip = ClipBuilder("Slide", 1).move("Leaf", 0, {0, 0, 0}).move("Leaf", 1, {0, 0, 2}).build();
        door->AddComponent<QAParking_Door>();
        engine.frame();
    }
    float opening() const { return leaf->transform().localPosition().z; }
};

TEST_F(DoorTest, takes_its_clip_player_and_default_clip_at_start) {
    auto* d = door->GetComponent<QAParking_Door>();
    EXPECT_EQ(d->anim.get(), anim);
    EXPECT_EQ(d->_animName, "Slide");
    EXPECT_EQ(d->AnimSpeed, 1);
}

TEST_F(DoorTest, opens_for_the_player_and_closes_from_wherever_it_got_to) {
    struct Case {
        double stayFor;
        float atLeave;  // leaf position when the player leaves
    } cases[] = {{0.4, 1}, {1.5, 2}};  // plus the 0.1 s of walking in
    // The leaf moves 2 units a second: 0.1 s of walking in plus 0.4 s gives 1, while 1.6 s is past
    // the clip's end and leaves it at 2. Each pass ends with the door shut and the player removed,
    // so the next begins from the same state.
    for (const Case& c : cases) {
        const std::string what = "stayed " + std::to_string(c.stayFor);
        GameObject* player = walker("Player", {-5, 1, 0});
        engine.frame();
        moveTo(player, {0, 1, 0});
        EXPECT_TRUE(anim->isPlaying()) << what;
        engine.runFor(c.stayFor);
        EXPECT_NEAR(opening(), c.atLeave, 0.1f) << what;
        moveTo(player, {-5, 1, 0});
        EXPECT_LT((*anim)["Slide"].speed, 0) << what;
        const float leftAt = opening();
        // The walk out already ran up to 0.1 s in reverse, which takes as much as 0.2 off the
        // opening, hence the wider tolerance.
        EXPECT_NEAR(leftAt, c.atLeave, 0.25f) << what;  // no jump on reversing
        engine.runFor(0.25);
        EXPECT_NEAR(opening(), leftAt - 0.5f, 0.06f) << what;
        // Closing from leftAt at 2 units a second takes leftAt * 0.5 s in all. A quarter of a
        // second has gone already, so the leaf is shut with that much to spare.
        engine.runFor(leftAt * 0.5);
        EXPECT_FLOAT_EQ(opening(), 0) << what;
        EXPECT_FALSE(anim->isPlaying()) << what;
        Object::Destroy(player);
        engine.frame();
    }
}

TEST_F(DoorTest, stays_shut_for_colliders_not_tagged_player) {
    GameObject* crate = walker("Obstacle", {-5, 1, 0});
    engine.frame();
    moveTo(crate, {0, 1, 0});
    engine.runFor(0.5);
    EXPECT_FALSE(anim->isPlaying());
    EXPECT_FLOAT_EQ(opening(), 0);
}

TEST_F(TriggerPropsTest, respawner_puts_the_player_back_at_respawn_and_ignores_others) {
    GameObject* point = GameObject::Create("Respawn");
    point->transform().position({5, 0.5f, 7});
    GameObject* pit = trigger("Pit", {0, -3, 0});
    auto* r = pit->AddComponent<Respawner>();
    struct Case {
        const char* tag;
        bool moved;
    } cases[] = {{"Player", true}, {"Untagged", false}};
    for (const Case& c : cases) {
        GameObject* who = walker(c.tag, {0, 5, 0});
        engine.frame();
        EXPECT_EQ(r->location.get(), point);
        moveTo(who, {0, -3, 0});
        expectNear(who->transform().position(), c.moved ? glm::vec3(5, 0.5f, 7) : glm::vec3(0, -3, 0), c.tag);
        Object::Destroy(who);
        engine.frame();
    }
}

// ---- Flickering light -----------------------------------------------------

struct FlickerTest : testing::Test {
    Engine engine;
    // Frames of 5 ms are fine enough to time changes that come 0.1 s apart.
    FlickerTest() { engine.setFrameTime(0.005); }
};

// Burst steps as the light receives them, and the light's state in between.
struct Burst {
    double start = 0;
    std::vector<bool> changes;   // the light's state after each change
    std::vector<double> times;   // when each change happened
};

TEST_F(FlickerTest, bursts_come_at_one_interval_and_end_alternately_on_and_off) {
    constexpr uint64_t kSeed = 4242;
    constexpr int kBursts = 8;
    // The draws in the order the light makes them: its interval, then one per burst.
    Random::InitState(kSeed);
    const float interval = Random::Range(6.f, 10.f);
    std::vector<bool> extraPair;
    for (int i = 0; i < kBursts; ++i) extraPair.push_back(Random::Range(0, 2) == 0);
    ASSERT_NE(std::count(extraPair.begin(), extraPair.end(), true), 0) << "pick a seed that draws both";
    ASSERT_NE(std::count(extraPair.begin(), extraPair.end(), false), 0) << "pick a seed that draws both";

    // Seeding again rewinds the generator, so the component now gets the values drawn above. A
    // draw in between, or another order inside the component, would break the match.
    Random::InitState(kSeed);
    GameObject* go = GameObject::Create("Bulb");
    auto* light = go->AddComponent<Light>();
    auto* fx = go->AddComponent<LightEffect>();
    EXPECT_EQ(fx->_lightComponent.get(), light);
    EXPECT_FLOAT_EQ(fx->f_delayTargetTime, interval);
    EXPECT_TRUE(fx->isOn);

    std::vector<Burst> bursts;
    bool state = light->enabled;
    float lastDelay = 0;
    // The size is tested first, so back() is not called on an empty list. The longest burst has 9
    // steps of 0.1 s, so 1.5 s more lets the last one finish, well before another could start
    // after at least 6 s.
    while (bursts.size() < size_t(kBursts) || Time::time() < bursts.back().start + 1.5) {
        engine.frame();
        // The delay counts up between bursts, so a drop means it was reset and a new burst has
        // begun.
        if (fx->f_DelayTime < lastDelay) bursts.push_back({Time::time(), {}, {}});
        lastDelay = fx->f_DelayTime;
        if (light->enabled != state) {
            state = light->enabled;
            ASSERT_FALSE(bursts.empty()) << "changed outside a burst";
            bursts.back().changes.push_back(state);
            bursts.back().times.push_back(Time::time());
        }
    }

    bool before = true;
    for (size_t b = 0; b < size_t(kBursts); ++b) {
        const Burst& burst = bursts[b];
        if (b > 0) EXPECT_NEAR(burst.start - bursts[b - 1].start, interval, 0.011) << b;
        // off, on three or four times, then on after odd bursts and off after even ones.
        std::vector<bool> steps;
        for (int i = 0; i < (extraPair[b] ? 4 : 3); ++i) steps.insert(steps.end(), {false, true});
        const bool end = b % 2 == 0;
        steps.push_back(end);
        // Only real changes show from outside, so steps that repeat the current state are dropped.
        // With three pairs, burst 0 starts and ends on, its final step vanishes and 6 changes
        // remain. Burst 1 ends off and shows 7. Burst 2 starts off, loses its first and last steps
        // and shows 5.
        std::vector<bool> expected;
        bool s = before;
        for (bool step : steps)
            if (step != s) expected.push_back(s = step);
        EXPECT_EQ(burst.changes, expected) << "burst " << b;
        // Only the first or last step of a burst can repeat the state, so neighbouring changes lie
        // one step of 0.1 s apart, give or take the frame they fall in.
        for (size_t i = 1; i < burst.times.size(); ++i) {
            EXPECT_GE(burst.times[i] - burst.times[i - 1], 0.0999) << "burst " << b << " change " << i;
            EXPECT_LE(burst.times[i] - burst.times[i - 1], 0.111) << "burst " << b << " change " << i;
        }
        before = end;
    }
    EXPECT_EQ(light->enabled, before);
}

TEST_F(FlickerTest, without_a_light_nothing_counts) {
    auto* fx = GameObject::Create("Dark")->AddComponent<LightEffect>();
    EXPECT_GE(fx->f_delayTargetTime, 6);
    EXPECT_LE(fx->f_delayTargetTime, 10);
    engine.runFor(0.5);
    EXPECT_EQ(fx->f_DelayTime, 0);
}

// ---- Canvas switch and spinner --------------------------------------------

TEST(CanvashandlerTest, drawing_hit_testing_and_scaling_follow_the_object) {
    Engine engine;
    GameObject* go = RectTransform::Create("Pause")->gameObject();
    go->SetActive(false);
    auto* canvas = go->AddComponent<Canvas>();
    auto* raycaster = go->AddComponent<GraphicRaycaster>();
    auto* scaler = go->AddComponent<CanvasScaler>();
    // Switched off by hand while the object is inactive, so the first pass shows that the handler
    // switches them on.
    canvas->enabled(false);
    raycaster->enabled(false);
    scaler->enabled(false);
    go->AddComponent<Canvashandler>();
    for (bool active : {true, false, true}) {
        go->SetActive(active);
        engine.frame();
        EXPECT_EQ(canvas->enabled(), active);
        EXPECT_EQ(raycaster->enabled(), active);
        EXPECT_EQ(scaler->enabled(), active);
    }
}

TEST(RotateTest, spins_100_degrees_a_second_about_the_vertical_axis_keeping_its_tilt) {
    Engine engine;
    GameObject* go = GameObject::Create("Fan");
    go->transform().eulerAngles({20, 30, 0});
    auto* r = go->AddComponent<Rotate>();
    engine.frame();
    // The first frame has already turned the fan, so that frame's share is taken off both the
    // angle and the time to get back to the true start.
    const float startAngle = r->angle.y - 100 * Time::deltaTime();
    const float startTime = Time::time() - Time::deltaTime();
    EXPECT_NEAR(startAngle, 30, 1e-3f);
    engine.runFor(2.0);
    const float spun = r->angle.y - startAngle;
    EXPECT_NEAR(spun, 100 * (Time::time() - startTime), 1e-2f);
    EXPECT_NEAR(r->angle.x, 20, 1e-3f);
    const glm::quat expected = Transform::Euler({20, 30 + spun, 0});
    // A quaternion and its negative are the same rotation, so a dot product of -1 is as good a
    // match as 1.
    EXPECT_NEAR(std::abs(glm::dot(go->transform().rotation(), expected)), 1, 1e-5f);
}

}  // namespace

namespace {

TEST(LightFadeTest, a_flash_dims_to_nothing_and_starts_full_again_when_its_object_returns) {
    Engine engine;
    GameObject* flash = GameObject::Create("Flash");
    auto* light = flash->AddComponent<Light>();
    light->intensity = 4;
    flash->AddComponent<LightFade>()->duration = 0.5f;
    engine.frame();
    EXPECT_GT(light->intensity, 3.5f);
    engine.runFor(0.25);
    // An even fade from 4 would still be near 2 at half time, so the limit of 1.5 asks for a
    // faster drop early on.
    EXPECT_LT(light->intensity, 1.5f);
    engine.runFor(0.3);
    EXPECT_EQ(light->intensity, 0);
    flash->SetActive(false);  // back to the pool
    // The light's own intensity is 0 by now, so the full value must come from what the component
    // kept, and its fade must restart on activation.
    flash->SetActive(true);
    engine.frame();
    EXPECT_GT(light->intensity, 3.5f);
}

}  // namespace

namespace {

TEST(ZombieGroanTest, groans_fade_with_distance_and_stop_with_death) {
    Engine engine;
    GameObject* player = GameObject::Create("Player");
    player->SetActive(false);
    player->AddComponent<Playercontrol>();
    player->SetActive(true);
    GameObject* z = GameObject::Create("Zombie");
    z->transform().position({0, 0, 7});
    auto* zombie = z->AddComponent<ZombieController>();
    auto* groan = z->AddComponent<ZombieGroan>();
    auto* voice = z->AddComponent<AudioSource>();
    voice->playOnAwake = false;
    groan->source = voice;
    groan->clips = {std::make_shared<AudioClip>()};
    groan->hearingRange = 28;
    EXPECT_EQ(groan->volumeAt(0), 1);
    EXPECT_GT(groan->volumeAt(7), groan->volumeAt(14));
    EXPECT_EQ(groan->volumeAt(28), 0);

    engine.runFor(11);
    // A groan gives the source its clip, so a clip that is set shows that one came within 11 s,
    // with the zombie 7 away and well inside the range of 28.
    EXPECT_TRUE(voice->clip);
    // Cleared so that a later groan would show. The 22 s that follow are twice the wait that was
    // enough for a living zombie.
    voice->clip = nullptr;
    zombie->mb_isDead = true;
    engine.runFor(22);
    EXPECT_FALSE(voice->clip);
}

}  // namespace
