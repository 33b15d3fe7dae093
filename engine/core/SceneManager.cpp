/*
 * Static front for scene loading. It keeps a process-wide registry of scene entries, found by name
 * or build index, and forwards load requests, settings and queries to the current engine's scenes.
 * The registry works without an engine; the load calls, the time limit and sceneLoaded() use the
 * current engine without checking that one exists.
 */
#include "engine/core/SceneManager.h"

#include <algorithm>

#include "engine/core/Engine.h"

namespace gw {
namespace {

// Registered once at start-up by content; tests add their own scenes.
std::vector<SceneManager::Entry>& registry() {
    static std::vector<SceneManager::Entry> r;
    return r;
}

}  // namespace

// The returned pointer goes into the registry's vector, so it must not be kept across a Register()
// call.
const SceneManager::Entry* SceneManager::entry(std::string_view name) {
    for (const auto& e : registry())
        if (e.name == name) return &e;
    return nullptr;
}

const SceneManager::Entry* SceneManager::entry(int buildIndex) {
    for (const auto& e : registry())
        if (e.buildIndex == buildIndex) return &e;
    return nullptr;
}

void SceneManager::Register(std::string name, int buildIndex, Builder builder, Preparer prepare) {
    auto& r = registry();
    // Names and build indices both stay unique, so one call can replace two entries: with A at 0
    // and B at 1, registering A at 1 removes both and leaves one. This has to come before the move
    // below, which would empty the name being compared.
    std::erase_if(r, [&](const Entry& e) { return e.name == name || e.buildIndex == buildIndex; });
    r.push_back({std::move(name), buildIndex, std::move(builder), std::move(prepare)});
}

bool SceneManager::IsRegistered(std::string_view name) { return entry(name) != nullptr; }

std::string SceneManager::NameOfBuildIndex(int buildIndex) {
    const Entry* e = entry(buildIndex);
    return e ? e->name : std::string();
}

int SceneManager::sceneCountInBuildSettings() { return int(registry().size()); }

std::vector<std::string> SceneManager::registeredNames() {
    std::vector<std::string> out;
    for (const auto& e : registry()) out.push_back(e.name);
    return out;
}

// The operation is created only to satisfy queueLoad() and is not returned, so the caller has
// nothing to wait on; LoadSceneAsync() shares its operation with the caller.
void SceneManager::LoadScene(std::string_view name, LoadSceneMode mode) {
    Engine::current().scenes().queueLoad(name, -1, mode, std::make_shared<SceneLoadOperation>(), 0);
}

void SceneManager::LoadScene(int buildIndex, LoadSceneMode mode) {
    Engine::current().scenes().queueLoad({}, buildIndex, mode, std::make_shared<SceneLoadOperation>(), 0);
}

std::shared_ptr<SceneLoadOperation> SceneManager::LoadSceneAsync(std::string_view name, LoadSceneMode mode) {
    auto op = std::make_shared<SceneLoadOperation>();
    Engine::current().scenes().queueLoad(name, -1, mode, op, 2);
    return op;
}

std::shared_ptr<SceneLoadOperation> SceneManager::LoadSceneAsync(int buildIndex, LoadSceneMode mode) {
    auto op = std::make_shared<SceneLoadOperation>();
    Engine::current().scenes().queueLoad({}, buildIndex, mode, op, 2);
    return op;
}

void SceneManager::preparationTimeLimit(double seconds) { Engine::current().scenes().preparationTimeLimit = seconds; }

double SceneManager::preparationTimeLimit() { return Engine::current().scenes().preparationTimeLimit; }

// Without an engine this gives null, and loadedScenes() an empty list, so both can be asked before
// start-up or after shutdown.
Scene* SceneManager::GetActiveScene() { return Engine::exists() ? Engine::current().scenes().active() : nullptr; }

std::vector<Scene*> SceneManager::loadedScenes() {
    return Engine::exists() ? Engine::current().scenes().all() : std::vector<Scene*>{};
}

Event<Scene&, LoadSceneMode>& SceneManager::sceneLoaded() { return Engine::current().scenes().loaded(); }

}  // namespace gw
