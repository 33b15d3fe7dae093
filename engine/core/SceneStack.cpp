#include "engine/core/SceneStack.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace gw {

SceneStack::SceneStack() {
    // Objects made before any scene load land here, as in an empty editor scene.
    active_ = &push("Untitled", -2);
}

SceneStack::~SceneStack() = default;

void SceneStack::queueLoad(std::string_view name, int buildIndex, LoadSceneMode mode,
                           std::shared_ptr<SceneLoadOperation> op, int frames) {
    const SceneManager::Entry* e = name.empty() ? SceneManager::entry(buildIndex) : SceneManager::entry(name);
    if (!e) {
        if (name.empty()) Log::errorf("Scene with build index {} is not in the build list", buildIndex);
        else Log::errorf("Scene '{}' is not in the build list", name);
        return;
    }
    // A plain load builds at once and never waits for a preparer.
    pending_.push_back({e->name, e->buildIndex, mode, std::move(op), frames, frames > 0 ? e->prepare : nullptr});
}

bool SceneStack::prepareFront(double now) {
    if (pending_.front().prepared) return true;
    if (pending_.front().preparingSince < 0) pending_.front().preparingSince = now;
    // A copy: the preparer may ask for loads of its own, which moves the queue.
    const SceneManager::Preparer prepare = pending_.front().prepare;
    const float answer = prepare();
    const float readiness = answer >= 1.f ? 1.f : answer > 0.f ? answer : 0.f;  // NaN reads as not ready
    PendingLoad& front = pending_.front();
    front.op->progressValue = std::max(front.op->progressValue, 0.9f * readiness);
    if (readiness < 1.f) {
        // A preparer that never gets there must not keep the player on the loading screen.
        if (now - front.preparingSince < preparationTimeLimit) return false;
        Log::warningf("Scene '{}' is still {:.0f}% prepared after {:.1f} s; loading it anyway", front.name, readiness * 100,
                      now - front.preparingSince);
    }
    // Full for one whole frame, so a loading bar drawn now shows it; built the next.
    front.prepared = true;
    front.op->progressValue = 1.f;
    return false;
}

std::optional<SceneStack::PendingLoad> SceneStack::nextDueLoad(double now) {
    if (pending_.empty()) return std::nullopt;
    if (pending_.front().prepare && !prepareFront(now)) return std::nullopt;
    PendingLoad& front = pending_.front();
    if (!front.prepare && front.framesLeft > 0) {
        --front.framesLeft;
        front.op->progressValue = front.framesLeft > 0 ? 0.5f : 0.9f;
        return std::nullopt;
    }
    PendingLoad load = std::move(front);
    pending_.erase(pending_.begin());
    return load;
}

Scene& SceneStack::push(const std::string& name, int buildIndex) {
    scenes_.push_back(std::make_unique<Scene>(name, buildIndex));
    return *scenes_.back();
}

void SceneStack::dropLoaded() {
    scenes_.clear();
    active_ = nullptr;
}

Scene& SceneStack::persistent() {
    if (!persistent_) persistent_ = std::make_unique<Scene>("DontDestroyOnLoad", Scene::kPersistentIndex);
    return *persistent_;
}

std::vector<Scene*> SceneStack::all() const {
    std::vector<Scene*> out;
    for (const auto& s : scenes_) out.push_back(s.get());
    if (persistent_) out.push_back(persistent_.get());
    return out;
}

}  // namespace gw
