/*
 * Maps sound names to the functions that synthesize them, and renders clips on demand into a
 * shared cache. A call to get waits if another thread is already making that clip, returns the
 * cached one if there is one, or else marks the name as in flight and renders it with the lock
 * released. One mutex guards both the cache and the in-flight names. A prewarm thread goes through
 * the same get, so it and a caller can ask for the same clip without rendering it twice.
 */
#include "content/sound/SoundLibrary.h"

#include <algorithm>
#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <thread>

#include "content/sound/Ambience.h"
#include "content/sound/Music.h"
#include "content/sound/SoundEffects.h"
#include "engine/core/Log.h"

namespace gw::content {

namespace {

using namespace sound;

// loops tells the player whether to repeat the clip, so it belongs on renderers that prepare their
// loop point.
struct Entry {
    std::string name;
    std::function<synth::Buffer()> make;
    bool loops = false;
};

const std::vector<Entry>& entries() {
    static const std::vector<Entry> table = [] {
        std::vector<Entry> t = {
            {"button_click", buttonClick},
            {"gunshot_pistol", [] { return gunshot(GunClass::Pistol); }},
            {"gunshot_smg", [] { return gunshot(GunClass::Smg); }},
            {"gunshot_rifle", [] { return gunshot(GunClass::Rifle); }},
            {"gunshot_shotgun", [] { return gunshot(GunClass::Shotgun); }},
            {"gunshot_sniper", [] { return gunshot(GunClass::Sniper); }},
            {"shell_drop", shellDrop},
            {"reload", reload},
        };
        // Names count from 1 and variants from 0: "zombie_groan_1" is variant 0. The loop variable
        // is captured by value because the lambda runs long after the loop.
        for (int i = 0; i < 4; ++i) t.push_back({"zombie_groan_" + std::to_string(i + 1), [i] { return zombieGroan(i); }});
        const std::vector<Entry> rest = {
            {"zombie_death", zombieDeath},
            {"explosion", explosion},
            {"grenade_throw", grenadeThrow},
            {"headshot_sting", headshotSting},
            {"zoom_in", [] { return zoom(true); }},
            {"zoom_out", [] { return zoom(false); }},
            {"level_complete", levelCompleteSound},
            {"level_fail", levelFailSound},
            {"revive", reviveSound},
            {"menu_music", menuMusic, true},
            {"gameplay_theme", gameplayTheme, true},
            {"level_complete_jingle", levelCompleteJingle},
            {"level_failed_jingle", levelFailedJingle},
            {"ambience_school", [] { return ambience(Environment::School); }, true},
            {"ambience_ship", [] { return ambience(Environment::Ship); }, true},
            {"ambience_station", [] { return ambience(Environment::Station); }, true},
        };
        t.insert(t.end(), rest.begin(), rest.end());
        return t;
    }();
    return table;
}

// The pointer stays valid, since the table is built once and not changed afterwards.
const Entry* find(std::string_view name) {
    for (const auto& e : entries())
        if (e.name == name) return &e;
    return nullptr;
}

std::mutex cacheMutex;
std::condition_variable rendered;
// Like the cache, read and written with cacheMutex held. std::less<> allows lookups by string_view
// without building a string.
std::set<std::string, std::less<>>& inFlight() {
    static std::set<std::string, std::less<>> names;
    return names;
}
std::map<std::string, AudioClipPtr, std::less<>>& cache() {
    static std::map<std::string, AudioClipPtr, std::less<>> c;
    return c;
}

}  // namespace

// Renders afresh and bypasses the cache and its lock.
AudioClipPtr SoundLibrary::render(std::string_view name) {
    const Entry* e = find(name);
    if (!e) {
        Log::errorf("SoundLibrary: no sound named '{}'", name);
        return nullptr;
    }
    return synth::toClip(e->name, e->make());
}

AudioClipPtr SoundLibrary::get(std::string_view name) {
    std::unique_lock lock(cacheMutex);
    // A clip being rendered by another thread is waited for, not made twice.
    rendered.wait(lock, [&] { return !inFlight().contains(name); });
    if (auto it = cache().find(name); it != cache().end()) return it->second;
    inFlight().emplace(name);
    // Synthesis can take long; holding the lock through it would block requests for other sounds
    // and even the ready() check.
    lock.unlock();
    AudioClipPtr clip = render(name);
    lock.lock();
    // The name is still there, as only the thread that added it removes it. The lock stays held
    // until the clip is cached, so a woken waiter cannot slip in between.
    inFlight().erase(inFlight().find(name));
    // Wakes all waiters because they may be waiting for different names.
    rendered.notify_all();
    // An unknown name is not cached, so asking again logs the error again.
    if (!clip) return nullptr;
    return cache().emplace(std::string(name), clip).first->second;
}

bool SoundLibrary::ready(std::string_view name) {
    std::lock_guard lock(cacheMutex);
    return cache().contains(name);
}

bool SoundLibrary::rendering(std::string_view name) {
    std::lock_guard lock(cacheMutex);
    return inFlight().contains(name);
}

// The caller has to keep the returned thread: destroying it requests a stop and then joins. The
// stop is checked between clips, so that join can last as long as the clip being rendered.
// Ambience beds are left to their first get.
std::jthread SoundLibrary::prewarm() {
    return std::jthread([](std::stop_token stop) {
        // The long clips a first scene waits for come first: the menu's music,
        // then a level's theme; the short effects after.
        std::vector<std::string> order = {"menu_music", "gameplay_theme"};
        for (const auto& n : names())
            if (std::find(order.begin(), order.end(), n) == order.end() && !n.starts_with("ambience_")) order.push_back(n);
        for (const auto& n : order) {
            if (stop.stop_requested()) return;
            get(n);
        }
    });
}

const std::vector<std::string>& SoundLibrary::names() {
    static const std::vector<std::string> list = [] {
        std::vector<std::string> n;
        for (const auto& e : entries()) n.push_back(e.name);
        return n;
    }();
    return list;
}

bool SoundLibrary::loops(std::string_view name) {
    const Entry* e = find(name);
    return e && e->loops;
}

// A clip still being rendered is not affected and enters the cache when it is done; the same goes
// for clearCache.
void SoundLibrary::forget(std::string_view name) {
    std::lock_guard lock(cacheMutex);
    if (auto it = cache().find(name); it != cache().end()) cache().erase(it);
}

void SoundLibrary::clearCache() {
    std::lock_guard lock(cacheMutex);
    cache().clear();
}

}  // namespace gw::content
