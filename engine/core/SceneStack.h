#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

namespace gw {

// The loaded scenes, the persistent one, the active one, and the loads
// asked for. Building and tearing down scenes is the engine's (it runs the
// lifecycle hooks); this keeps the order and the bookkeeping.
class SceneStack {
public:
    SceneStack();
    ~SceneStack();
    SceneStack(const SceneStack&) = delete;
    SceneStack& operator=(const SceneStack&) = delete;

    struct PendingLoad {
        std::string name;
        int buildIndex;
        LoadSceneMode mode;
        std::shared_ptr<SceneLoadOperation> op;
        int framesLeft;
        SceneManager::Preparer prepare;  // background loads only
        double preparingSince = -1;      // real time of the first call
        bool prepared = false;           // shown full for a frame, built the next
    };
    // Looks the scene up in the build list; an unknown one is a logged error.
    void queueLoad(std::string_view name, int buildIndex, LoadSceneMode mode, std::shared_ptr<SceneLoadOperation> op,
                   int frames);
    // The next load due this frame, if any, at real time `now`. Loads run in
    // the order asked; a background one holds later ones back until it
    // completes, and calls its scene's preparer once a frame meanwhile.
    std::optional<PendingLoad> nextDueLoad(double now);

    Scene* active() const { return active_; }
    void setActive(Scene* scene) { active_ = scene; }
    Scene& push(const std::string& name, int buildIndex);
    // Every loaded scene but the persistent one; the engine tears them down first.
    const std::vector<std::unique_ptr<Scene>>& loadedScenes() const { return scenes_; }
    void dropLoaded();
    Scene& persistent();
    Scene* persistentIfMade() const { return persistent_.get(); }
    void dropPersistent() { persistent_.reset(); }
    // The loaded scenes and then the persistent one.
    std::vector<Scene*> all() const;

    Event<Scene&, LoadSceneMode>& loaded() { return loaded_; }

    double preparationTimeLimit = 10;  // real seconds

private:
    // Whether the front load's preparer finished on an earlier frame; calls it once more if not.
    bool prepareFront(double now);

    std::vector<std::unique_ptr<Scene>> scenes_;
    std::unique_ptr<Scene> persistent_;
    Scene* active_ = nullptr;
    std::vector<PendingLoad> pending_;
    Event<Scene&, LoadSceneMode> loaded_;
};

}  // namespace gw
