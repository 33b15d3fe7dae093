#pragma once

#include <string>

#include "engine/core/Core.h"

namespace gw {
class Text;
}

// The level's countdown on the display; in wave levels the same text shows
// the kill counter.
class TimerScript : public gw::Behaviour {
    GW_COMPONENT(TimerScript, gw::Behaviour)
public:
    static inline gw::Ref<TimerScript> _instance;
    float TimerTimeInSec = 0;
    int min = 0;
    int sec = 0;
    gw::Ref<gw::Text> Text_Timer;
    // Time levels: the kills against the target, beside the countdown.
    gw::Ref<gw::Text> Text_KillTarget;
    bool Is_RunTimer = false;

    void Awake() override;
    void Update() override;
    void ResetTimerFromVideo();

    static void Operations(gw::OperationList<TimerScript>& ops) {
        ops("ResetTimerFromVideo", &TimerScript::ResetTimerFromVideo);
    }

    // "01:05" for 65 s; partial seconds count as a whole one.
    static std::string format(float seconds, int& minutes, int& secs);
};
