// The scenario commands that need only the engine core and the settings.
#include <algorithm>
#include <chrono>
#include <cmath>

#include <fmt/format.h>

#include "app/scenario/ScenarioRunner.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/device/DeviceClock.h"
#include "engine/device/Reachability.h"
#include "engine/device/ShareSheet.h"
#include "engine/device/UrlOpener.h"
#include "engine/storage/Settings.h"

namespace gw {
namespace {

using Outcome = ScenarioRunner::Outcome;
using Line = ScenarioRunner::Line;

// A scene load waits at most this many frames before the line fails.
constexpr int kLoadFrameBudget = 600;

std::string describe(const Settings::Value& v) {
    if (auto* i = std::get_if<int>(&v)) return std::to_string(*i);
    return "\"" + std::get<std::string>(v) + "\"";
}

Outcome load(ScenarioRunner& r, const Line& l) {
    const std::string& name = l.args[0].text;
    if (!SceneManager::IsRegistered(name)) return Outcome::bad(fmt::format("no scene named \"{}\"", name));
    bool loaded = false;
    const uint64_t sub = SceneManager::sceneLoaded().subscribe([&](Scene& s, LoadSceneMode) {
        if (s.name() == name) loaded = true;
    });
    SceneManager::LoadScene(name);
    const bool ok = r.runUntil([&] { return loaded; }, kLoadFrameBudget);
    SceneManager::sceneLoaded().unsubscribe(sub);
    if (!ok) return Outcome::failed(fmt::format("expected scene \"{}\" to load, got no load", name));
    // One more frame so the new scene's Start hooks have run.
    r.engine().frame();
    return Outcome::ok();
}

Outcome wait(ScenarioRunner& r, const Line& l) {
    float s;
    if (!ScenarioRunner::parseFloat(l.args[0], s) || s < 0) return Outcome::bad("wait takes seconds, e.g. wait 2.5");
    r.engine().runFor(s);
    return Outcome::ok();
}

Outcome frames(ScenarioRunner& r, const Line& l) {
    int n;
    if (!ScenarioRunner::parseInt(l.args[0], n) || n < 0) return Outcome::bad("frames takes a count, e.g. frames 10");
    r.engine().runFrames(n);
    return Outcome::ok();
}

Outcome prefSet(ScenarioRunner&, const Line& l) {
    const auto& key = l.args[0].text;
    const auto& v = l.args[1];
    if (v.quoted) {
        Settings::SetString(key, v.text);
        return Outcome::ok();
    }
    int i;
    if (!ScenarioRunner::parseInt(v, i)) return Outcome::bad("pref set takes a whole number or a quoted text");
    Settings::SetInt(key, i);
    return Outcome::ok();
}

Outcome prefExpect(ScenarioRunner&, const Line& l) {
    const auto& key = l.args[0].text;
    const auto& v = l.args[1];
    const auto stored = Settings::Get(key);
    const std::string got = stored ? describe(*stored) : "absent";
    if (!v.quoted && v.text == "absent") {
        if (stored) return Outcome::failed(fmt::format("expected {} absent, got {}", key, got));
        return Outcome::ok();
    }
    Settings::Value want;
    if (v.quoted) {
        want = v.text;
    } else {
        int i;
        if (!ScenarioRunner::parseInt(v, i)) return Outcome::bad("pref expect takes a whole number, a quoted text or absent");
        want = i;
    }
    if (!stored || *stored != want) return Outcome::failed(fmt::format("expected {} {}, got {}", key, describe(want), got));
    return Outcome::ok();
}

Outcome expectLog(bool present, const Line& l) {
    const bool found = Log::capturedContains(l.args[0].text);
    if (found == present) return Outcome::ok();
    return Outcome::failed(fmt::format("expected {}log \"{}\", got {}", present ? "" : "no ", l.args[0].text,
                                       found ? "it in the log" : "no such line"));
}

Outcome expectActive(bool active, const Line& l) {
    GameObject* go = GameObject::Find(l.args[0].text, true);
    if (!go) return Outcome::failed(fmt::format("expected {} {}, got no such object", active ? "active" : "inactive", l.args[0].text));
    if (go->activeInHierarchy() == active) return Outcome::ok();
    return Outcome::failed(fmt::format("expected {} {}, got {}", active ? "active" : "inactive", l.args[0].text,
                                       active ? "inactive" : "active"));
}

Outcome expectScene(ScenarioRunner&, const Line& l) {
    Scene* s = SceneManager::GetActiveScene();
    const std::string got = s ? s->name() : "none";
    if (got == l.args[0].text) return Outcome::ok();
    return Outcome::failed(fmt::format("expected scene \"{}\", got \"{}\"", l.args[0].text, got));
}

Outcome expectTimescale(ScenarioRunner&, const Line& l) {
    float want;
    if (!ScenarioRunner::parseFloat(l.args[0], want)) return Outcome::bad("expect timescale takes a number");
    const float got = Time::timeScale();
    if (std::fabs(got - want) <= 1e-4f) return Outcome::ok();
    return Outcome::failed(fmt::format("expected timescale {}, got {}", want, got));
}

Outcome clockAdvance(ScenarioRunner&, const Line& l) {
    float hours;
    if (!ScenarioRunner::parseFloat(l.args[0], hours)) return Outcome::bad("clock advance takes hours, e.g. clock advance 25");
    DeviceClock::advance(std::chrono::seconds(std::llround(double(hours) * 3600.0)));
    return Outcome::ok();
}

Outcome network(ScenarioRunner&, const Line& l) {
    const auto& v = l.args[0].text;
    if (l.args[0].quoted || (v != "on" && v != "off")) return Outcome::bad("network takes on or off");
    Reachability::setReachable(v == "on");
    return Outcome::ok();
}

// An address handed to the browser (recorded, never opened, in a scenario).
Outcome expectOpened(ScenarioRunner&, const Line& l) {
    const auto& opened = UrlOpener::opened();
    if (std::find(opened.begin(), opened.end(), l.args[0].text) != opened.end()) return Outcome::ok();
    return Outcome::failed(fmt::format("expected \"{}\" opened, got {}", l.args[0].text,
                                       opened.empty() ? std::string("none") : "\"" + opened.back() + "\" last"));
}

// What the last share put on the clipboard (the desktop's share sheet).
Outcome expectClipboard(ScenarioRunner&, const Line& l) {
    const std::string& got = ShareSheet::clipboard();
    if (got == l.args[0].text) return Outcome::ok();
    return Outcome::failed(fmt::format("expected \"{}\" on the clipboard, got \"{}\"", l.args[0].text, got));
}

}  // namespace

void ScenarioRunner::registerCoreCommands() {
    registerCommand("load", 1, 1, load);
    registerCommand("wait", 1, 1, wait);
    registerCommand("frames", 1, 1, frames);
    registerCommand("pref set", 2, 2, prefSet);
    registerCommand("pref expect", 2, 2, prefExpect);
    registerCommand("expect log", 1, 1, [](ScenarioRunner&, const Line& l) { return expectLog(true, l); });
    registerCommand("expect nolog", 1, 1, [](ScenarioRunner&, const Line& l) { return expectLog(false, l); });
    registerCommand("expect active", 1, 1, [](ScenarioRunner&, const Line& l) { return expectActive(true, l); });
    registerCommand("expect inactive", 1, 1, [](ScenarioRunner&, const Line& l) { return expectActive(false, l); });
    registerCommand("expect scene", 1, 1, expectScene);
    registerCommand("expect timescale", 1, 1, expectTimescale);
    registerCommand("log clear", 0, 0, [](ScenarioRunner&, const Line&) {
        Log::clearCaptured();
        return Outcome::ok();
    });
    registerCommand("clock advance", 1, 1, clockAdvance);
    registerCommand("network", 1, 1, network);
    registerCommand("expect opened", 1, 1, expectOpened);
    registerCommand("expect clipboard", 1, 1, expectClipboard);
}

}  // namespace gw
