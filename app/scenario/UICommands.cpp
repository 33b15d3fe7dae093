// Scenario commands that work the interface: taps and holds on controls by
// name go in as real touches (finger 0) and through the event system, so a
// covered or hidden control fails the way a player's finger would.
#include <map>
#include <string>

#include <fmt/format.h>

#include "app/scenario/ScenarioRunner.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"

namespace gw {
namespace {

using Outcome = ScenarioRunner::Outcome;
using Line = ScenarioRunner::Line;

constexpr int tapFinger = 0;

// Held controls keep their own finger (1, 2, ...) so a tap elsewhere, or a
// second hold, never lifts them.
std::map<std::string, int>& heldFingers() {
    static std::map<std::string, int> held;
    return held;
}

// Holds left over from an earlier run (whose fingers the event system no longer knows) are gone.
void pruneHeld(const EventSystem& es) {
    std::erase_if(heldFingers(), [&](const auto& h) { return es.pointer(h.second) == nullptr; });
}

int freeFinger() {
    int f = 1;
    for (bool taken = true; taken; ++f) {
        taken = false;
        for (const auto& [name, finger] : heldFingers()) taken = taken || finger == f;
        if (!taken) return f;
    }
    return f;
}

EventSystem& events(ScenarioRunner& r) {
    // A game started without the interface layer could not be tapped at all.
    UISystem* ui = r.engine().system<UISystem>();
    if (!ui) ui = r.engine().addSystem<UISystem>();
    return ui->eventSystem();
}

bool isWithin(const GameObject* hit, const GameObject* control) {
    for (; hit; hit = hit->parent())
        if (hit == control) return true;
    return false;
}

// Where a finger would land on the control, or why it cannot.
Outcome aim(ScenarioRunner& r, const std::string& name, glm::vec2& point) {
    auto fail = [&](const std::string& got) { return Outcome::failed(fmt::format("expected {} to be tappable, got {}", name, got)); };
    GameObject* go = GameObject::Find(name, true);
    if (!go) return fail("no such object");
    if (!go->activeInHierarchy()) return fail("inactive");
    const auto* rt = dynamic_cast<const RectTransform*>(&go->transform());
    if (!rt) return fail("no interface rectangle");
    point = rt->screenCenter();
    const std::vector<RaycastResult> hits = events(r).RaycastAll(point);
    if (hits.empty()) return fail(fmt::format("nothing to touch at ({:.0f}, {:.0f})", point.x, point.y));
    const GameObject* top = hits.front().gameObject.get();
    if (!isWithin(top, go)) return fail(fmt::format("covered by {}", top ? top->name : std::string("?")));
    return Outcome::ok();
}

// Puts a finger down on the control for a frame; a tap lifts it again.
Outcome pressNamed(ScenarioRunner& r, const std::string& name, bool lift) {
    glm::vec2 p;
    if (Outcome o = aim(r, name, p); o.kind != Outcome::Ok) return o;
    pruneHeld(events(r));
    if (!lift && heldFingers().count(name)) return Outcome::failed(fmt::format("expected {} to be free, got it held already", name));
    const int finger = lift ? tapFinger : freeFinger();
    Input::injectTouchDown(finger, p);
    r.engine().frame();
    if (lift) {
        Input::injectTouchUp(finger, p);
        r.engine().frame();
    } else {
        heldFingers()[name] = finger;
    }
    return Outcome::ok();
}

Outcome press(ScenarioRunner& r, const Line& l, bool lift) { return pressNamed(r, l.args[0].text, lift); }

Outcome release(ScenarioRunner& r, const Line& l) {
    const std::string& name = l.args[0].text;
    pruneHeld(events(r));
    auto it = heldFingers().find(name);
    if (it == heldFingers().end()) return Outcome::failed(fmt::format("expected {} to be held, got no finger on it", name));
    const int finger = it->second;
    heldFingers().erase(it);
    Input::injectTouchUp(finger);
    r.engine().frame();
    return Outcome::ok();
}

Outcome expectText(ScenarioRunner&, const Line& l) {
    const std::string& name = l.args[0].text;
    const std::string& want = l.args[1].text;
    GameObject* go = GameObject::Find(name, true);
    if (!go) return Outcome::failed(fmt::format("expected text {} \"{}\", got no such object", name, want));
    const Text* t = go->GetComponent<Text>();
    if (!t) return Outcome::failed(fmt::format("expected text {} \"{}\", got no text on it", name, want));
    if (t->text == want) return Outcome::ok();
    return Outcome::failed(fmt::format("expected text {} \"{}\", got \"{}\"", name, want, t->text));
}

}  // namespace

ScenarioRunner::Outcome ScenarioRunner::tap(const std::string& name) { return pressNamed(*this, name, true); }

void ScenarioRunner::registerUICommands() {
    registerCommand("tap", 1, 1, [](ScenarioRunner& r, const Line& l) { return press(r, l, true); });
    registerCommand("press", 1, 1, [](ScenarioRunner& r, const Line& l) { return press(r, l, false); });
    registerCommand("release", 1, 1, release);
    registerCommand("expect text", 2, 2, expectText);
}

}  // namespace gw
