/*
 * Counts the level's remaining seconds down while the game state is GamePlay and Is_RunTimer is
 * set, and writes them to the display. Once no time is left, it hands the outcome to LevelInfo,
 * judged by the targets done against the target count.
 */
#include "game/core/TimerScript.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/ui/Text.h"
#include "game/core/GameManager.h"
#include "game/core/LevelInfo.h"

namespace {
// Below this many seconds left the countdown turns green.
constexpr float kHurryTime = 5.f;
}  // namespace

void TimerScript::Awake() { _instance = this; }

std::string TimerScript::format(float seconds, int& minutes, int& secs) {
    // Rounding up keeps 00:01 on screen until the time is really used up: 64.2 s becomes 65 and
    // reads 01:05, while a negative rest reads 00:00.
    const int whole = seconds > 0 ? int(std::ceil(seconds)) : 0;
    minutes = whole / 60;
    secs = whole % 60;
    return fmt::format("{:02}:{:02}", minutes, secs);
}

void TimerScript::ResetTimerFromVideo() { TimerTimeInSec += 30.f; }

void TimerScript::Update() {
    GameManager* gm = GameManager::_instance.get();
    if (!gm || gm->m_GameState != GameManager::e_GameState::GamePlay || !Is_RunTimer) return;
    if (TimerTimeInSec > 0) {
        TimerTimeInSec -= gw::Time::deltaTime();
        const std::string shown = format(TimerTimeInSec, min, sec);
        if (gw::Text* text = Text_Timer.get()) {
            text->text = shown;
            text->color = TimerTimeInSec < kHurryTime ? gw::Color(0, 1, 0, 1) : gw::Color::white();
        }
        return;
    }
    // Reached one frame after the time ran out, since the branch above returns. A level without a
    // LevelInfo counts as survived.
    LevelInfo* level = gm->scr_levelInfo.get();
    const bool complete = !level || level->_iTargetDoneCount >= level->_iTargetCount;
    LevelInfo::decide(complete, complete ? "---- You have Survived :::: Show LC" : "---- You have Survived :::: Show LF");
}
