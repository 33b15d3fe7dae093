#include "engine/core/SceneStack.h"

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
    pending_.push_back({e->name, e->buildIndex, mode, std::move(op), frames});
}

std::optional<SceneStack::PendingLoad> SceneStack::nextDueLoad() {
    if (pending_.empty()) return std::nullopt;
    PendingLoad& front = pending_.front();
    if (front.framesLeft > 0) {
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
