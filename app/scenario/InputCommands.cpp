// Scenario commands that play the touch screen and the keyboard. Each runs
// one frame after injecting, so a press and its release are never merged.
#include <fmt/format.h>

#include <algorithm>
#include <cstdlib>

#include "app/scenario/ScenarioRunner.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/device/Screen.h"
#include "engine/ui/EventSystem.h"

namespace gw {
namespace {

using Outcome = ScenarioRunner::Outcome;
using Line = ScenarioRunner::Line;

bool parsePoint(const Line& l, size_t first, glm::vec2& out) {
    return ScenarioRunner::parseFloat(l.args[first], out.x) && ScenarioRunner::parseFloat(l.args[first + 1], out.y);
}

// A finger id and, where given (three arguments), x y.
bool touchArgs(const Line& l) {
    int id;
    glm::vec2 p;
    return ScenarioRunner::parseInt(l.args[0], id) && (l.args.size() == 1 || (l.args.size() == 3 && parsePoint(l, 1, p)));
}

Outcome touch(ScenarioRunner& r, const Line& l, int phase) {
    int id = 0;
    ScenarioRunner::parseInt(l.args[0], id);
    glm::vec2 p{0};
    const bool at = l.args.size() == 3 && parsePoint(l, 1, p);
    if (phase == 0) Input::injectTouchDown(id, p);
    else if (phase == 1) Input::injectTouchMove(id, p);
    else if (at) Input::injectTouchUp(id, p);
    else Input::injectTouchUp(id);
    r.engine().frame();
    return Outcome::ok();
}

Outcome key(ScenarioRunner& r, const Line& l, int action) {
    const KeyCode k = keyCodeFromName(l.args[0].text);
    if (action != 2) {
        Input::injectKey(k, true);
        r.engine().frame();
    }
    if (action != 1) {
        Input::injectKey(k, false);
        r.engine().frame();
    }
    return Outcome::ok();
}

// A spot no control covers, so a finger there only drags the view: the
// first free one of a grid over the screen, scanned from the middle out.
bool emptySpot(glm::vec2& out) {
    EventSystem* events = EventSystem::current();
    const glm::vec2 screen{float(Screen::width()), float(Screen::height())};
    for (int ring = 0; ring < 8; ++ring)
        for (int dy = -ring; dy <= ring; ++dy)
            for (int dx = -ring; dx <= ring; ++dx) {
                if (std::max(std::abs(dx), std::abs(dy)) != ring) continue;
                const glm::vec2 p = screen * 0.5f + glm::vec2(float(dx), float(dy)) * screen * 0.06f;
                if (p.x < 0 || p.y < 0 || p.x >= screen.x || p.y >= screen.y) continue;
                if (!events || events->RaycastAll(p).empty()) return out = p, true;
            }
    return false;
}

// One finger down on an empty spot, moved DX DY pixels in even parts over
// FRAMES frames, and lifted: a plain drag, nothing corrected.
bool dragArgs(const Line& l, glm::vec2& by, int& frames) {
    frames = 10;
    return parsePoint(l, 0, by) && (l.args.size() < 3 || ScenarioRunner::parseInt(l.args[2], 1, ScenarioRunner::kMaxFrames, frames));
}

Outcome drag(ScenarioRunner& r, const Line& l) {
    glm::vec2 by{0};
    int frames = 10;
    dragArgs(l, by, frames);
    glm::vec2 at;
    if (!emptySpot(at)) return Outcome::failed("expected an empty spot of the screen to drag on, got controls everywhere");
    constexpr int kFinger = 8;
    Input::injectTouchDown(kFinger, at);
    r.engine().frame();
    for (int i = 1; i <= frames; ++i) {
        Input::injectTouchMove(kFinger, at + by * (float(i) / float(frames)));
        r.engine().frame();
    }
    Input::injectTouchUp(kFinger);
    r.engine().frame();
    return Outcome::ok();
}

}  // namespace

void ScenarioRunner::registerInputCommands() {
    const Check touchAt = usage(touchArgs, "touch down and touch move take a finger id and x y in pixels, e.g. touch down 1 640 360");
    registerCommand("touch down", 3, 3, [](ScenarioRunner& r, const Line& l) { return touch(r, l, 0); }, touchAt);
    registerCommand("touch move", 3, 3, [](ScenarioRunner& r, const Line& l) { return touch(r, l, 1); }, touchAt);
    registerCommand("touch up", 1, 3, [](ScenarioRunner& r, const Line& l) { return touch(r, l, 2); },
                    usage(touchArgs, "touch up takes a finger id and optionally x y"));
    registerCommand("drag", 2, 3, drag, usage([](const Line& l) {
        glm::vec2 by;
        int frames;
        return dragArgs(l, by, frames);
    }, fmt::format("drag takes DX DY in pixels and optionally a number of frames within 1..{}, e.g. drag 300 0 10", kMaxFrames)));
    const Check known = [](const Line& l) {
        return keyCodeFromName(l.args[0].text) == KeyCode::None ? fmt::format("unknown key '{}'", l.args[0].text) : std::string();
    };
    registerCommand("key tap", 1, 1, [](ScenarioRunner& r, const Line& l) { return key(r, l, 0); }, known);
    registerCommand("key down", 1, 1, [](ScenarioRunner& r, const Line& l) { return key(r, l, 1); }, known);
    registerCommand("key up", 1, 1, [](ScenarioRunner& r, const Line& l) { return key(r, l, 2); }, known);
}

}  // namespace gw
