#pragma once

#include <cstdint>

namespace gw {

// The clocks of the frame loop. During fixed steps deltaTime is the step.
class Time {
public:
    static float deltaTime();
    static float unscaledDeltaTime();
    static float time();                 // scaled game clock
    static float unscaledTime();
    static float realtimeSinceStartup(); // goes on while the game is paused
    static float fixedDeltaTime();
    static float fixedTime();
    static int64_t frameCount();
    static float timeScale();
    static void timeScale(float scale);
    static bool inFixedStep();

    // Double precision for the scheduler, which compares times for years of play.
    static double timeExact();
    static double realtimeExact();
};

}  // namespace gw
