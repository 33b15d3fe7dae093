/*
 * Keeps a registry of scene builders and turns load requests into built scenes. A request is
 * checked against the registry and queued, and nothing is built until processPendingSceneLoads
 * takes it from the front of the queue. performLoad then unloads the old scenes if asked, runs the
 * builder, syncs the new objects, and tells the systems before the sceneLoaded subscribers. The
 * lookups by name and by index share one list, in which both keys are kept unique.
 */
#include <algorithm>
#include <chrono>
#include <map>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace gw {
namespace {

struct SceneEntry {
    std::string name;
    int buildIndex;
    SceneManager::Builder builder;
};

// Registered once at start-up by content; tests add their own scenes.
std::vector<SceneEntry>& registry() {
    // Built on first use, so registering works even from another file's static initialiser.
    static std::vector<SceneEntry> r;
    return r;
}

// The pointer goes stale as soon as Register changes the list.
const SceneEntry* entryByName(std::string_view name) {
    for (const auto& e : registry())
        if (e.name == name) return &e;
    return nullptr;
}

const SceneEntry* entryByIndex(int index) {
    for (const auto& e : registry())
        if (e.buildIndex == index) return &e;
    return nullptr;
}

}  // namespace

Scene::Scene(std::string name, int buildIndex) : name_(std::move(name)), buildIndex_(buildIndex) {}

Scene::~Scene() = default;

// A snapshot of plain pointers; the scene goes on owning the objects.
std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> out;
    out.reserve(roots_.size());
    for (const auto& r : roots_) out.push_back(r.get());
    return out;
}

void SceneManager::Register(std::string name, int buildIndex, Builder builder) {
    auto& r = registry();
    // Drops each entry that shares either key. With Menu at 0 and Game at 1, registering Menu at 1
    // removes both and leaves a single entry. This must come before name is moved from.
    std::erase_if(r, [&](const SceneEntry& e) { return e.name == name || e.buildIndex == buildIndex; });
    r.push_back({std::move(name), buildIndex, std::move(builder)});
}

bool SceneManager::IsRegistered(std::string_view name) { return entryByName(name) != nullptr; }

std::string SceneManager::NameOfBuildIndex(int buildIndex) {
    const SceneEntry* e = entryByIndex(buildIndex);
    return e ? e->name : std::string();
}

int SceneManager::sceneCountInBuildSettings() { return int(registry().size()); }

std::vector<std::string> SceneManager::registeredNames() {
    std::vector<std::string> out;
    for (const auto& e : registry()) out.push_back(e.name);
    return out;
}

void SceneManager::LoadScene(std::string_view name, LoadSceneMode mode) {
    // Only queues the load, so the calling code finishes in the old scene. The -1 goes unused when
    // a name is given.
    Engine::current().queueLoad(name, -1, mode, std::make_shared<SceneLoadOperation>(), 0);
}

void SceneManager::LoadScene(int buildIndex, LoadSceneMode mode) {
    Engine::current().queueLoad({}, buildIndex, mode, std::make_shared<SceneLoadOperation>(), 0);
}

std::shared_ptr<SceneLoadOperation> SceneManager::LoadSceneAsync(std::string_view name, LoadSceneMode mode) {
    auto op = std::make_shared<SceneLoadOperation>();
    // The 2 is the number of processing calls that pass before the load runs, which gives a
    // loading screen frames to show progress.
    Engine::current().queueLoad(name, -1, mode, op, 2);
    return op;
}

std::shared_ptr<SceneLoadOperation> SceneManager::LoadSceneAsync(int buildIndex, LoadSceneMode mode) {
    auto op = std::make_shared<SceneLoadOperation>();
    Engine::current().queueLoad({}, buildIndex, mode, op, 2);
    return op;
}

Scene* SceneManager::GetActiveScene() { return Engine::exists() ? Engine::current().activeScene() : nullptr; }

std::vector<Scene*> SceneManager::loadedScenes() {
    return Engine::exists() ? Engine::current().loadedScenes() : std::vector<Scene*>{};
}

Event<Scene&, LoadSceneMode>& SceneManager::sceneLoaded() { return Engine::current().sceneLoaded_; }

void Engine::queueLoad(std::string_view name, int buildIndex, LoadSceneMode mode, std::shared_ptr<SceneLoadOperation> op,
                       int frames) {
    // A name that isn't empty wins over the index.
    const SceneEntry* e = name.empty() ? entryByIndex(buildIndex) : entryByName(name);
    if (!e) {
        if (name.empty()) Log::errorf("Scene with build index {} is not in the build list", buildIndex);
        else Log::errorf("Scene '{}' is not in the build list", name);
        return;
    }
    pendingLoads_.push_back({e->name, e->buildIndex, mode, std::move(op), frames});
}

void Engine::processPendingSceneLoads() {
    // Loads run in the order asked; a background one holds later ones back
    // until it completes, as a loading screen expects.
    while (!pendingLoads_.empty()) {
        PendingLoad& front = pendingLoads_.front();
        // A background load queued with 2 reports 0.5 on the first call and 0.9 on the second, and
        // is performed on the third.
        if (front.framesLeft > 0) {
            --front.framesLeft;
            front.op->progressValue = front.framesLeft > 0 ? 0.5f : 0.9f;
            return;
        }
        // Taken out of the queue before it runs, because a builder or subscriber may queue another
        // load and move the elements. A load queued that way with no delay runs in this same loop.
        PendingLoad load = std::move(front);
        pendingLoads_.erase(pendingLoads_.begin());
        performLoad(load);
    }
}

void Engine::performLoad(const PendingLoad& load) {
    const SceneEntry* e = entryByName(load.name);
    if (!e) return;
    const auto t0 = std::chrono::steady_clock::now();
    if (load.mode == LoadSceneMode::Single) {
        // Every scene is torn down and its destroyed objects removed while the Scene instances
        // still exist; only then are those freed.
        for (auto& s : scenes_) unloadScene(*s);
        removeDestroyed();
        scenes_.clear();
        activeScene_ = nullptr;
    }
    scenes_.push_back(std::make_unique<Scene>(e->name, e->buildIndex));
    Scene& scene = *scenes_.back();
    Scene* previousActive = activeScene_;
    activeScene_ = &scene;  // builders create into the scene being built
    {
        // The inner block closes this scope before the roots are synced below.
        DeferScope defer(*this);
        e->builder(scene);
    }
    // An additive load hands the active role back, unless there was no active scene before; then
    // the new one keeps it.
    if (load.mode == LoadSceneMode::Additive && previousActive) activeScene_ = previousActive;
    // Indexed, since syncing may add roots while the loop runs.
    for (size_t i = 0; i < scene.roots_.size(); ++i) syncObject(*scene.roots_[i]);
    // Builders may have moved objects into the persistent scene already.
    if (persistent_)
        for (size_t i = 0; i < persistent_->roots_.size(); ++i) syncObject(*persistent_->roots_[i]);
    for (auto& s : systems_) s->sceneLoaded(scene);
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    Log::infof("Loaded scene \"{}\" in {:.1f} ms", scene.name(), ms);
    // Set before the event, so a subscriber that looks at the operation finds it done.
    load.op->done = true;
    sceneLoaded_(scene, load.mode);
}

void Engine::unloadScene(Scene& scene) {
    // Systems hear of the unloading first, while the scene's objects are still whole.
    for (auto& s : systems_) s->sceneUnloading(scene);
    for (size_t i = 0; i < scene.roots_.size(); ++i) teardown(*scene.roots_[i]);
    scene.roots_.clear();
}

}  // namespace gw
