// The scenario commands that need only the engine core and the settings.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <optional>
#include <thread>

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
// One line moves the device clock by at most ten years either way, and all
// of them together by at most a century, far inside what the clock can hold.
constexpr float kMaxClockHours = 24 * 3653;
// Ten times the largest single step: 24 * 3653 is 87672 hours, so this is 876720. It bounds the
// summed offset in both directions, not one step.
constexpr auto kMaxClockOffset = std::chrono::hours(10 * 24 * 3653);

// Quotes mark a text, so a failure message can tell the number 5 from the text "5". Whatever isn't
// an int is read as a string.
std::string describe(const Settings::Value& v) {
    if (auto* i = std::get_if<int>(&v)) return std::to_string(*i);
    return "\"" + std::get<std::string>(v) + "\"";
}

Outcome load(ScenarioRunner& r, const Line& l) {
    const std::string& name = l.args[0].text;
    // Set by the handler below, which holds `loaded` and `name` by reference; the subscription
    // must therefore end before this function returns.
    bool loaded = false;
    // Subscribed before LoadScene, so a load that finishes inside that call is still seen. Other
    // scenes loading meanwhile don't count, as the name has to match.
    const uint64_t sub = SceneManager::sceneLoaded().subscribe([&](Scene& s, LoadSceneMode) {
        if (s.name() == name) loaded = true;
    });
    SceneManager::LoadScene(name);
    const bool ok = r.runUntil([&] { return loaded; }, kLoadFrameBudget);
    // Unsubscribed before the result is looked at, so the failing path leaves no handler pointing
    // at dead locals either.
    SceneManager::sceneLoaded().unsubscribe(sub);
    if (!ok) return Outcome::failed(fmt::format("expected scene \"{}\" to load, got no load", name));
    // One more frame so the new scene's Start hooks have run.
    r.engine().frame();
    return Outcome::ok();
}

// Gives -1 for a malformed or out-of-range argument. Zero is a valid wait, so the failure mark has
// to be negative; the check registered for `wait` tests for just that.
float seconds(const Line& l) {
    float s = -1;
    return ScenarioRunner::parseFloat(l.args[0], 0, ScenarioRunner::kMaxWaitSeconds, s) ? s : -1;
}

Outcome wait(ScenarioRunner& r, const Line& l) {
    // Uses the value unchecked, relying on the registered check having turned down -1.
    r.engine().runFor(seconds(l));
    return Outcome::ok();
}

// The counterpart of seconds() for whole frames: -1 means unusable, 0 is allowed.
int frameCount(const Line& l) {
    int n = -1;
    return ScenarioRunner::parseInt(l.args[0], 0, ScenarioRunner::kMaxFrames, n) ? n : -1;
}

Outcome frames(ScenarioRunner& r, const Line& l) {
    r.engine().runFrames(frameCount(l));
    return Outcome::ok();
}

// A stored value as written: a quoted text or a whole number.
std::optional<Settings::Value> prefValue(const ScenarioRunner::Token& v) {
    // The quotes decide before any parsing, so "12" in quotes stays a text while a bare 12 becomes
    // an int. A bare word that is no number gives nullopt.
    if (v.quoted) return Settings::Value{v.text};
    int i;
    if (!ScenarioRunner::parseInt(v, i)) return std::nullopt;
    return Settings::Value{i};
}

Outcome prefSet(ScenarioRunner&, const Line& l) {
    const auto& key = l.args[0].text;
    // Dereferenced without a test: the check registered for `pref set` accepts only lines for
    // which prefValue has a value.
    const Settings::Value v = *prefValue(l.args[1]);
    // The stored type follows the written one, which matters later because `pref expect` compares
    // types as well as contents.
    if (auto* i = std::get_if<int>(&v)) Settings::SetInt(key, *i);
    else Settings::SetString(key, std::get<std::string>(v));
    return Outcome::ok();
}

Outcome prefExpect(ScenarioRunner&, const Line& l) {
    const auto& key = l.args[0].text;
    const auto& v = l.args[1];
    const auto stored = Settings::Get(key);
    const std::string got = stored ? describe(*stored) : "absent";
    // Only the bare word means a missing key; a quoted "absent" falls through and is compared as
    // an ordinary text.
    if (!v.quoted && v.text == "absent") {
        if (stored) return Outcome::failed(fmt::format("expected {} absent, got {}", key, got));
        return Outcome::ok();
    }
    const Settings::Value want = *prefValue(v);
    // Variants are equal only when they hold the same type, so a stored 5 doesn't satisfy an
    // expected "5". A missing key fails here too and is reported as absent.
    if (!stored || *stored != want) return Outcome::failed(fmt::format("expected {} {}, got {}", key, describe(want), got));
    return Outcome::ok();
}

// A line that a download or a worker writes comes on the real clock, which a
// headless run's frames can outpace: a line looked for is given up to 10 s of
// real time, the frames running on meanwhile.
Outcome expectLog(ScenarioRunner& r, bool present, const Line& l) {
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // Only a line that should be present is waited for. `expect nolog` skips the loop and judges
    // the log as it stands at this moment.
    while (present && !Log::capturedContains(l.args[0].text) && std::chrono::steady_clock::now() < giveUp) {
        r.engine().frame();
        // Leaves real time to the threads that write the line; without it the loop would spin
        // through frames as fast as it can until the time is up.
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // Asked afresh because the loop may have ended by finding the line or by running out of time,
    // and for `expect nolog` this is the only look.
    const bool found = Log::capturedContains(l.args[0].text);
    if (found == present) return Outcome::ok();
    return Outcome::failed(fmt::format("expected {}log \"{}\", got {}", present ? "" : "no ", l.args[0].text,
                                       found ? "it in the log" : "no such line"));
}

Outcome expectActive(bool active, const Line& l) {
    GameObject* go = GameObject::Find(l.args[0].text, true);
    // A missing object fails both forms: `expect inactive` wants an object that exists and is
    // switched off, not one that is gone.
    if (!go) return Outcome::failed(fmt::format("expected {} {}, got no such object", active ? "active" : "inactive", l.args[0].text));
    // Judged through the hierarchy, so an object under a switched-off parent counts as inactive
    // even if its own flag is on.
    if (go->activeInHierarchy() == active) return Outcome::ok();
    return Outcome::failed(fmt::format("expected {} {}, got {}", active ? "active" : "inactive", l.args[0].text,
                                       active ? "inactive" : "active"));
}

Outcome expectScene(ScenarioRunner&, const Line& l) {
    Scene* s = SceneManager::GetActiveScene();
    // With no active scene the name reads "none", so `expect scene none` passes then.
    const std::string got = s ? s->name() : "none";
    if (got == l.args[0].text) return Outcome::ok();
    return Outcome::failed(fmt::format("expected scene \"{}\", got \"{}\"", l.args[0].text, got));
}

Outcome expectTimescale(ScenarioRunner&, const Line& l) {
    float want = 0;
    ScenarioRunner::parseFloat(l.args[0], want);
    const float got = Time::timeScale();
    // A small tolerance, since a scale worked out in floats may differ in its last digits from the
    // decimal in the script.
    if (std::fabs(got - want) <= 1e-4f) return Outcome::ok();
    return Outcome::failed(fmt::format("expected timescale {}, got {}", want, got));
}

Outcome clockAdvance(ScenarioRunner&, const Line& l) {
    float hours = 0;
    ScenarioRunner::parseFloat(l.args[0], hours);
    // Multiplied as double: at the 87672-hour limit the product is 315619200 seconds, where
    // neighbouring floats lie 32 seconds apart. Rounding then gives whole seconds, so 1.5 hours
    // becomes 5400.
    const auto by = std::chrono::seconds(std::llround(double(hours) * 3600.0));
    // Tests where the clock would end up, since several steps that are each allowed can add up
    // beyond the limit. It comes before advance(), so a refused line leaves the clock unmoved.
    if (const auto to = DeviceClock::offset() + by; to > kMaxClockOffset || to < -kMaxClockOffset)
        return Outcome::bad("clock advance would move the clock more than a century from today");
    DeviceClock::advance(by);
    return Outcome::ok();
}

Outcome network(ScenarioRunner&, const Line& l) {
    // Any word but "on" would switch the network off; the registered check lets only the two words
    // through.
    Reachability::setReachable(l.args[0].text == "on");
    return Outcome::ok();
}

// An address handed to the browser (recorded, never opened, in a scenario).
Outcome expectOpened(ScenarioRunner&, const Line& l) {
    const auto& opened = UrlOpener::opened();
    // Any address opened so far will do, not just the latest, but it must match in full. The
    // failure message names the last one only.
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

// The two numbers are the fewest and the most arguments a command takes. The handlers index `args`
// and ignore parse results on the strength of these counts and of the check given last, so
// loosening either one means revisiting the handler.
void ScenarioRunner::registerCoreCommands() {
    registerCommand("load", 1, 1, load, [](const Line& l) {
        // An empty string means the line is fine; otherwise the text is the complaint. The bare
        // lambda is used instead of usage() so the message can name the scene.
        return SceneManager::IsRegistered(l.args[0].text) ? std::string() : fmt::format("no scene named \"{}\"", l.args[0].text);
    });
    registerCommand("wait", 1, 1, wait,
                    usage([](const Line& l) { return seconds(l) >= 0; },
                          fmt::format("wait takes seconds within 0..{}, e.g. wait 2.5", ScenarioRunner::kMaxWaitSeconds)));
    registerCommand("frames", 1, 1, frames,
                    usage([](const Line& l) { return frameCount(l) >= 0; },
                          fmt::format("frames takes a count within 0..{}, e.g. frames 10", ScenarioRunner::kMaxFrames)));
    registerCommand("pref set", 2, 2, prefSet,
                    usage([](const Line& l) { return prefValue(l.args[1]).has_value(); }, "pref set takes a whole number or a quoted text"));
    // "absent" is accepted here but not by `pref set`, which can only store a value.
    registerCommand("pref expect", 2, 2, prefExpect, usage([](const Line& l) { return isWord(l.args[1], {"absent"}) || prefValue(l.args[1]).has_value(); },
                                                           "pref expect takes a whole number, a quoted text or absent"));
    registerCommand("expect log", 1, 1, [](ScenarioRunner& r, const Line& l) { return expectLog(r, true, l); });
    registerCommand("expect nolog", 1, 1, [](ScenarioRunner& r, const Line& l) { return expectLog(r, false, l); });
    registerCommand("expect active", 1, 1, [](ScenarioRunner&, const Line& l) { return expectActive(true, l); });
    registerCommand("expect inactive", 1, 1, [](ScenarioRunner&, const Line& l) { return expectActive(false, l); });
    registerCommand("expect scene", 1, 1, expectScene);
    registerCommand("expect timescale", 1, 1, expectTimescale, usage([](const Line& l) {
        float v;
        return ScenarioRunner::parseFloat(l.args[0], v);
    }, "expect timescale takes a number"));
    registerCommand("log clear", 0, 0, [](ScenarioRunner&, const Line&) {
        Log::clearCaptured();
        return Outcome::ok();
    });
    // Checks the size of this one step. The running total depends on the clock when the line runs,
    // so clockAdvance checks that itself.
    registerCommand("clock advance", 1, 1, clockAdvance, usage([](const Line& l) {
        float hours;
        return ScenarioRunner::parseFloat(l.args[0], -kMaxClockHours, kMaxClockHours, hours);
    }, fmt::format("clock advance takes hours within -{0}..{0}, e.g. clock advance 25", kMaxClockHours)));
    registerCommand("network", 1, 1, network, usage([](const Line& l) { return isWord(l.args[0], {"on", "off"}); }, "network takes on or off"));
    registerCommand("expect opened", 1, 1, expectOpened);
    registerCommand("expect clipboard", 1, 1, expectClipboard);
}

}  // namespace gw
