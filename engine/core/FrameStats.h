#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace gw {

// The steps of one frame, in the order Engine::frame runs them.
enum class FrameStep : uint8_t {
    PlatformEvents,      // systems: pollEvents
    Downloads,           // systems: completeDownloads
    PointerEvents,       // systems: dispatchPointerEvents
    AudioDevice,         // systems: tickAudioDevice
    SceneLoads,
    FixedUpdate,         // behaviours, per fixed step
    Physics,             // systems: physicsStep, per fixed step
    FixedStepRoutines,   // per fixed step
    Start,
    Update,
    Particles,           // systems: simulateParticles
    TimersAndRoutines,
    Navigation,          // systems: navigate
    Animation,           // systems: animate
    Tweens,              // systems: updateTweens
    LateUpdate,
    AudioCommit,         // systems: commitAudio
    Render,              // systems: render
    EndOfFrameRoutines,
    Removal,
    Storage,             // systems: saveSettings
    Count
};

inline constexpr size_t kFrameStepCount = size_t(FrameStep::Count);

// Lower case words, as the F3 overlay and the benchmarks print them.
const char* frameStepName(FrameStep step);

// What each step of a frame cost, on the steady clock. A fixed-step entry
// sums every fixed step the frame ran.
struct FrameStats {
    std::array<double, kFrameStepCount> lastMs{};      // the last whole frame
    std::array<double, kFrameStepCount> smoothedMs{};  // steady enough to read on screen
    double lastFrameMs = 0;                            // all steps of the last frame

    double ms(FrameStep step) const { return lastMs[size_t(step)]; }
    double smoothed(FrameStep step) const { return smoothedMs[size_t(step)]; }
};

}  // namespace gw
