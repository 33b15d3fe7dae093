/*
 * Drives particle emitters through whole engine frames and checks how many particles live, where
 * they are and how they look. Most tests take an emitter from the fixture, set its fields, start
 * it with Play or Emit, advance the clock with frame or runFor, and then read particleCount or the
 * particles themselves. The fixture's emitter has no rate, no loop and a half-second lifetime, so
 * a test turns on just what it measures. The last test builds its own engine, because it needs an
 * emitter that starts before the simulation is installed.
 */
#include <gtest/gtest.h>

#include "engine/core/Core.h"
#include "engine/render/ParticleSimulation.h"
#include "engine/render/ParticleSystem.h"

using namespace gw;

namespace {

struct ParticleSystemTest : testing::Test {
    Engine engine;  // 1/60 s frames
    // Declared after the engine because members initialise in order of declaration, and this
    // initialiser calls into the engine.
    ParticleSimulation* simulation = engine.addSystem<ParticleSimulation>();

    // Adds the component to an inactive object, so that playOnAwake and the other fields are set
    // before the activation at the end can start playback.
    ParticleSystem* emitter(bool playOnAwake = false) {
        GameObject* go = GameObject::Create("Blood");
        go->SetActive(false);
        auto* ps = go->AddComponent<ParticleSystem>();
        ps->playOnAwake = playOnAwake;
        ps->rateOverTime = 0;
        ps->loop = false;
        ps->duration = 1;
        // Equal minimum and maximum leave no random spread, so the tests can work out the count at
        // a given time.
        ps->startLifetimeMin = ps->startLifetimeMax = 0.5f;
        go->SetActive(true);
        return ps;
    }
};

TEST_F(ParticleSystemTest, burst_emits_its_count_and_particles_die_after_their_lifetime) {
    ParticleSystem* ps = emitter();
    ps->bursts = {{0, 12}, {0.25f, 5}};
    ps->Play();
    engine.frame();
    EXPECT_EQ(ps->particleCount(), 12);
    // The clock now stands at about 0.27 s: the second burst has fired and the first is still
    // alive, 12 + 5 = 17.
    engine.runFor(0.25);
    EXPECT_EQ(ps->particleCount(), 17);
    engine.runFor(0.3);  // the first burst is older than its half second
    EXPECT_EQ(ps->particleCount(), 5);
    engine.runFor(0.3);
    EXPECT_EQ(ps->particleCount(), 0);
    // About 1.37 s in, past the 1 s duration, with no loop and no particle left.
    engine.runFor(0.5);
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_FALSE(ps->isAlive());
}

TEST_F(ParticleSystemTest, rate_emits_over_time_up_to_the_cap_and_loops_its_bursts) {
    struct Case {
        float rate;
        int cap;
        bool loop;
        double seconds;
        int expected;
    };
    // In the second case 100 a second for 0.4 s would make 40 and none would have died yet, so the
    // cap alone gives 15. In the third, at 2.4 s, the bursts of 2.1 s and 2.3 s are alive and
    // those of 1.1 s and 1.3 s are gone.
    const Case cases[] = {
        {20, 200, false, 0.5, 10},  // lifetime 0.5 s: emission and deaths balance at 10
        {100, 15, false, 0.4, 15},
        {0, 200, true, 2.4, 4 * 2},  // two bursts of 4 in a 1 s cycle, each living 0.5 s
    };
    for (const auto& c : cases) {
        ParticleSystem* ps = emitter();
        ps->rateOverTime = c.rate;
        ps->maxParticles = c.cap;
        ps->loop = c.loop;
        if (c.loop) ps->bursts = {{0.1f, 4}, {0.3f, 4}};
        ps->Play();
        engine.runFor(c.seconds);
        EXPECT_NEAR(ps->particleCount(), c.expected, 1) << "rate " << c.rate << " cap " << c.cap;
        EXPECT_LE(ps->particleCount(), c.cap);
        Object::Destroy(ps->gameObject());
    }
}

TEST_F(ParticleSystemTest, colour_and_size_fade_over_life_and_gravity_pulls_down) {
    ParticleSystem* ps = emitter();
    ps->startSpeedMin = ps->startSpeedMax = 0;
    ps->startSizeMin = ps->startSizeMax = 1;
    ps->startLifetimeMin = ps->startLifetimeMax = 1;
    ps->endSizeMultiplier = 3;
    ps->startColor = Color{1, 0, 0, 1};
    ps->endColor = Color{1, 0, 0, 0};
    ps->gravityModifier = 1;
    ps->Emit(1);
    engine.runFor(0.5);
    ASSERT_EQ(ps->particleCount(), 1);
    const auto& p = ps->particles()[0];
    // Halfway through its 1 s life the size is midway between 1 and 1 × 3, and alpha midway
    // between 1 and 0.
    EXPECT_NEAR(p.size, 2, 0.05f);
    EXPECT_NEAR(p.color.a, 0.5f, 0.02f);
    // A fall of ½ · 9.81 · 0.5² is about 1.23; the tolerance leaves room for the error of stepping
    // frame by frame.
    EXPECT_NEAR(p.position.y, -0.5f * 9.81f * 0.25f, 0.1f);
    EXPECT_NEAR(p.velocity.y, -9.81f * 0.5f, 0.05f);
}

TEST_F(ParticleSystemTest, shapes_place_and_aim_particles_in_world_or_local_space) {
    ParticleSystem* ps = emitter();
    ps->transform().position({10, 0, 0});
    ps->transform().rotation(Transform::Euler({0, 90, 0}));  // +Z now points along world +X
    ps->shape = ParticleShape::Cone;
    // With no angle and no radius the cone shrinks to a ray from the emitter's origin along its
    // +Z. No frame runs before the checks, so they see the particles as they were placed.
    ps->shapeAngle = 0;
    ps->shapeRadius = 0;
    ps->Emit(5);
    for (const auto& p : ps->particles()) {
        EXPECT_NEAR(glm::length(p.position - glm::vec3(10, 0, 0)), 0, 1e-4f);
        EXPECT_NEAR(p.velocity.x, 1, 1e-4f);
    }
    ps->Clear();
    // Positions are now relative to the emitter, so they are measured from zero although it stands
    // at x = 10.
    ps->simulateInWorldSpace = false;
    ps->shape = ParticleShape::Sphere;
    ps->shapeRadius = 2;
    ps->Emit(50);
    for (const auto& p : ps->particles()) {
        EXPECT_LE(glm::length(p.position), 2.0001f);
        EXPECT_NEAR(glm::length(p.velocity), 1, 1e-4f);
    }
    ps->Clear();
    ps->shape = ParticleShape::Box;
    // Full extents, centred: 2 allows x from -1 to 1, 4 allows z from -2 to 2, and 0 keeps y on
    // the plane.
    ps->boxSize = {2, 0, 4};
    ps->Emit(50);
    for (const auto& p : ps->particles()) {
        EXPECT_LE(std::abs(p.position.x), 1.0001f);
        EXPECT_FLOAT_EQ(p.position.y, 0);
        EXPECT_LE(std::abs(p.position.z), 2.0001f);
    }
}

TEST_F(ParticleSystemTest, stop_lets_particles_finish_and_play_on_awake_restarts_a_pooled_effect) {
    ParticleSystem* ps = emitter(true);
    ps->loop = true;
    ps->rateOverTime = 50;
    EXPECT_TRUE(ps->isPlaying());
    engine.runFor(0.2);
    ps->Stop();
    const int live = ps->particleCount();
    EXPECT_GT(live, 0);
    engine.frame();
    EXPECT_LE(ps->particleCount(), live);
    // Longer than the half-second lifetime, so with no new emission the last particle is gone.
    engine.runFor(0.6);
    EXPECT_EQ(ps->particleCount(), 0);

    ps->gameObject()->SetActive(false);
    ps->gameObject()->SetActive(true);
    EXPECT_TRUE(ps->isPlaying());
}

TEST_F(ParticleSystemTest, time_scale_zero_freezes_the_simulation_and_start_delay_holds_emission) {
    ParticleSystem* ps = emitter();
    ps->bursts = {{0, 3}};
    // The delay moves the burst from 0 to 0.3 s: nothing at 0.2 s, three particles at 0.35 s.
    ps->startDelay = 0.3f;
    ps->Play();
    engine.runFor(0.2);
    EXPECT_EQ(ps->particleCount(), 0);
    engine.runFor(0.15);
    EXPECT_EQ(ps->particleCount(), 3);
    // The particles have most of their half second left, and a running second would outlast it, so
    // three survivors show that their age stood still.
    Time::timeScale(0);
    engine.runFor(1);
    Time::timeScale(1);
    EXPECT_EQ(ps->particleCount(), 3);
}

TEST_F(ParticleSystemTest, a_disabled_emitter_is_not_simulated_and_a_removed_one_leaves_the_simulation) {
    ParticleSystem* ps = emitter();
    ps->bursts = {{0, 4}};
    ps->Play();
    engine.frame();
    ASSERT_EQ(ps->particleCount(), 4);
    ps->enabled(false);
    engine.runFor(1);  // past the particles' lifetime: frozen, not aged
    EXPECT_EQ(ps->particleCount(), 4);
    ps->enabled(true);
    engine.runFor(0.6);
    EXPECT_EQ(ps->particleCount(), 0);

    Object::Destroy(ps->gameObject());
    engine.frame();
    EXPECT_EQ(simulation->emitterCount(), 0u);
}

TEST(ParticleSimulationTest, an_emitter_started_before_the_simulation_is_stepped_once_it_is_installed) {
    Engine engine;
    auto* ps = GameObject::Create("Smoke")->AddComponent<ParticleSystem>();
    ps->playOnAwake = false;
    ps->rateOverTime = 0;
    ps->bursts = {{0, 4}};
    engine.frame();  // started, with nothing to step it
    ps->Play();
    engine.frame();
    EXPECT_EQ(ps->particleCount(), 0);

    ParticleSimulation* simulation = engine.addSystem<ParticleSimulation>();
    // No frame has run since the system was added, so installing it must itself pick up emitters
    // that have already started.
    EXPECT_EQ(simulation->emitterCount(), 1u);
    engine.frame();
    EXPECT_EQ(ps->particleCount(), 4);
}

}  // namespace
