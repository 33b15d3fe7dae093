/*
 * Pins down which system runs in which step of a frame, and checks that the time measured for the
 * steps adds up to the time of the frame. An observer on the engine records a step and a name for
 * each piece of work, and the recording is compared with a written list. Both tests install the
 * systems headless, so there is no window or renderer.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "app/Systems.h"
#include "engine/core/Engine.h"

using namespace gw;

namespace {

using Trace = std::vector<std::pair<FrameStep, std::string>>;

// One frame of the systems the game installs, step by step: who runs where.
Trace traceOneFrame(Engine& engine) {
    Trace trace;
    engine.observeSteps([&](FrameStep step, const char* who) { trace.emplace_back(step, who); });
    engine.frame();
    // The observer holds a reference to the local trace, so it must be removed before returning,
    // or the next frame would write to a vector that no longer exists.
    engine.observeSteps(nullptr);
    return trace;
}

}  // namespace

TEST(FrameOrder, every_step_runs_in_order_with_the_systems_the_game_installs) {
    EngineConfig config;
    config.frameTime = config.fixedDeltaTime;  // exactly one fixed step a frame
    Engine engine(config);
    installSystems(engine, true);
    engine.runFrames(3);
    // Order inside a step counts as well: within Downloads, network comes before services and
    // services before ads. A newly installed system needs an entry here at the place where it
    // runs.
    const Trace expected = {
        {FrameStep::PlatformEvents, "input"},
        {FrameStep::Downloads, "network"},
        {FrameStep::Downloads, "services"},
        {FrameStep::Downloads, "ads"},
        {FrameStep::PointerEvents, "ui"},
        {FrameStep::AudioDevice, "audio"},
        {FrameStep::SceneLoads, "engine"},
        {FrameStep::FixedUpdate, "engine"},
        {FrameStep::Physics, "Physics"},
        {FrameStep::FixedStepRoutines, "engine"},
        {FrameStep::Start, "engine"},
        {FrameStep::Update, "engine"},
        {FrameStep::Particles, "particles"},
        {FrameStep::TimersAndRoutines, "engine"},
        {FrameStep::Navigation, "Navigation"},
        {FrameStep::Animation, "animation"},
        {FrameStep::Tweens, "tween"},
        {FrameStep::LateUpdate, "engine"},
        {FrameStep::AudioCommit, "audio"},
        // Headless: no window polls and nothing renders.
        {FrameStep::EndOfFrameRoutines, "engine"},
        {FrameStep::Removal, "engine"},
        {FrameStep::Storage, "settings"},
    };
    const Trace got = traceOneFrame(engine);
    // This one stops the test, because the loop below indexes got by the length of expected.
    ASSERT_EQ(got.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(got[i].first, expected[i].first) << "at " << i << ": " << frameStepName(got[i].first);
        EXPECT_EQ(got[i].second, expected[i].second) << "at " << frameStepName(expected[i].first);
    }
}

TEST(FrameOrder, frame_statistics_time_each_step_and_sum_to_the_frame) {
    Engine engine;
    installSystems(engine, true);
    engine.runFrames(3);
    const FrameStats& stats = engine.frameStats();
    double sum = 0;
    for (size_t i = 0; i < kFrameStepCount; ++i) {
        EXPECT_GE(stats.lastMs[i], 0) << frameStepName(FrameStep(i));
        EXPECT_GE(stats.smoothedMs[i], 0) << frameStepName(FrameStep(i));
        sum += stats.lastMs[i];
    }
    // The frame time is compared with the sum of its steps, so a step left out of either would
    // show up here.
    EXPECT_DOUBLE_EQ(stats.lastFrameMs, sum);
    EXPECT_GT(stats.lastFrameMs, 0);
    EXPECT_EQ(stats.ms(FrameStep::Render), 0);  // headless: no renderer, so no step at all
}
