#pragma once

#include <array>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/EngineSystem.h"
#include "engine/core/FrameStats.h"
#include "engine/core/GameObject.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneStack.h"
#include "engine/core/TimerQueue.h"

namespace gw {

struct EngineConfig {
    // Headless runs advance by this each frame; windowed runs measure real time.
    double frameTime = 1.0 / 60.0;
    bool realClock = false;
    float fixedDeltaTime = 0.02f;
    float maximumDeltaTime = 1.f / 3.f;
};

// Runs the frame loop and owns what it steps: the clocks, the scene stack,
// the timed calls, the routines and the systems. It alone decides when the
// lifecycle hooks run. One exists at a time; the static facades reach it.
class Engine {
public:
    explicit Engine(EngineConfig config = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& current();
    static bool exists() { return current_ != nullptr; }

    // A system takes part in exactly the steps whose hooks it overrides, in
    // the order systems were added.
    template <class T, class... A>
    T* addSystem(A&&... args) {
        auto s = std::make_unique<T>(std::forward<A>(args)...);
        T* raw = s.get();
        systems_.push_back(std::move(s));
        enlist<T>(*raw);
        offerExisting(*raw);
        return raw;
    }
    template <class T>
    T* system() const {
        for (const auto& s : systems_)
            if (auto* t = dynamic_cast<T*>(s.get())) return t;
        return nullptr;
    }
    // Components reach their system through the engine they live in.
    template <class T>
    static T* currentSystem() {
        return current_ ? current_->system<T>() : nullptr;
    }

    // One frame, in the order every layer relies on.
    void frame();
    void frame(double realDelta);
    void runFrames(int count);
    // Runs frames until `seconds` of unscaled time have passed.
    void runFor(double seconds);

    void requestQuit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

    void raiseApplicationPause(bool paused);
    void raiseApplicationFocus(bool focused);
    void raiseApplicationQuit();

    const FrameStats& frameStats() const { return stats_; }
    // Told of every step as it begins, with the system it calls ("engine" for
    // the engine's own steps); for tests that pin the frame's order.
    using StepObserver = std::function<void(FrameStep, const char* systemName)>;
    void observeSteps(StepObserver observer) { stepObserver_ = std::move(observer); }

    const EngineConfig& config() const { return config_; }
    void setFrameTime(double seconds) { config_.frameTime = seconds; }

    // Every behaviour that is enabled on an active object, in hierarchy order.
    template <class Fn>
    void forEachLiveBehaviour(Fn&& fn);
    template <class Fn>
    void forEachObject(Fn&& fn, bool includeInactive);

    SceneStack& scenes() { return scenes_; }
    const SceneStack& scenes() const { return scenes_; }
    TimerQueue& timers() { return timers_; }
    RoutineScheduler& routines() { return routines_; }
    // By name, or by path ("a/b", "/root/b") in the loaded scenes.
    GameObject* find(std::string_view nameOrPath, bool includeInactive) const;

private:
    // The objects' own operations that change what is live: the engine runs
    // their hooks (creation, activation, reparenting, removal, clocks).
    friend class GameObject;
    friend class Transform;
    friend class Behaviour;
    friend class Object;
    friend class Template;
    friend class Time;

    // Frame steps, top to bottom.
    void beginFrameClock(double realDelta);
    void processPendingSceneLoads();
    void runFixedSteps();
    void runStarts();
    void removeDestroyed();

    // Step timing and dispatch.
    using StepClock = std::chrono::steady_clock;
    template <class Fn>
    void engineStep(FrameStep step, Fn&& fn);
    template <class... Params, class... Args>
    void systemStep(FrameStep step, void (EngineSystem::*hook)(Params...), Args... args);
    void endStep(FrameStep step);
    void endFrameStats();
    template <class T>
    void enlist(T& system);

    // Lifecycle: bring hooks in line with what is active and enabled.
    void offerExisting(EngineSystem& system);
    void syncObject(GameObject& go);
    void syncComponent(Component& c);
    void disableBehaviour(Behaviour& b);
    void addToUpdate(Behaviour& b);
    void removeFromUpdate(Behaviour& b);
    void compactUpdateList();
    template <class Fn>
    void forEachUpdating(Fn&& fn);
    // While building a scene or a template, hooks wait until the tree is whole.
    struct DeferScope {
        explicit DeferScope(Engine& e) : e_(e) { ++e_.deferDepth_; }
        ~DeferScope() { --e_.deferDepth_; }
        Engine& e_;
    };

    // Removal.
    void markDestroyed(Object& obj);
    void destroyNow(Object& obj);
    void teardown(GameObject& go);
    void teardownComponent(Component& c);
    std::unique_ptr<GameObject> detach(GameObject& go);
    void adopt(std::unique_ptr<GameObject> go, GameObject* parent, Scene* scene, int siblingIndex = -1);
    Scene& sceneForNewObject();

    // Scenes.
    void performLoad(const SceneStack::PendingLoad& load);
    void unloadScene(Scene& scene);

    static inline Engine* current_ = nullptr;
    EngineConfig config_;

    std::vector<std::unique_ptr<EngineSystem>> systems_;
    std::array<std::vector<EngineSystem*>, kFrameStepCount> stepSystems_;
    FrameStats stats_;
    std::array<double, kFrameStepCount> stepMs_{};  // the frame being run
    std::chrono::steady_clock::time_point stepStart_{};
    StepObserver stepObserver_;

    // Clocks.
    double time_ = 0, unscaledTime_ = 0, realtime_ = 0, fixedTime_ = 0, fixedAccumulator_ = 0;
    float deltaTime_ = 0, unscaledDeltaTime_ = 0, timeScale_ = 1;
    int64_t frameCount_ = 0;
    bool inFixedStep_ = false;
    std::chrono::steady_clock::time_point startClock_;

    SceneStack scenes_;
    TimerQueue timers_{time_};
    RoutineScheduler routines_{{time_, realtime_, frameCount_}};

    // Lifecycle.
    int deferDepth_ = 0;
    std::vector<Behaviour*> updateList_;
    bool updateHoles_ = false;
    int iterating_ = 0;
    std::vector<Ref<Behaviour>> startQueue_;
    std::vector<Ref<Object>> destroyQueue_;

    bool quitRequested_ = false;
};

template <class T>
void Engine::enlist(T& system) {
    // A hook the class does not override keeps the base's member type.
    auto take = [&](FrameStep step, bool overridden) {
        if (overridden) stepSystems_[size_t(step)].push_back(&system);
    };
#define GW_OVERRIDES(hook) !std::is_same_v<decltype(&T::hook), decltype(&EngineSystem::hook)>
    take(FrameStep::PlatformEvents, GW_OVERRIDES(pollEvents));
    take(FrameStep::Downloads, GW_OVERRIDES(completeDownloads));
    take(FrameStep::PointerEvents, GW_OVERRIDES(dispatchPointerEvents));
    take(FrameStep::AudioDevice, GW_OVERRIDES(tickAudioDevice));
    take(FrameStep::Physics, GW_OVERRIDES(physicsStep));
    take(FrameStep::Particles, GW_OVERRIDES(simulateParticles));
    take(FrameStep::Navigation, GW_OVERRIDES(navigate));
    take(FrameStep::Animation, GW_OVERRIDES(animate));
    take(FrameStep::Tweens, GW_OVERRIDES(updateTweens));
    take(FrameStep::AudioCommit, GW_OVERRIDES(commitAudio));
    take(FrameStep::Render, GW_OVERRIDES(render));
    take(FrameStep::Storage, GW_OVERRIDES(saveSettings));
#undef GW_OVERRIDES
}

template <class Fn>
void Engine::forEachObject(Fn&& fn, bool includeInactive) {
    std::function<void(GameObject&)> walk = [&](GameObject& go) {
        if (!includeInactive && !go.activeInHierarchy()) return;
        fn(go);
        for (size_t i = 0; i < go.children().size(); ++i) walk(*go.children()[i]);
    };
    for (Scene* s : scenes_.all())
        for (GameObject* root : s->GetRootGameObjects()) walk(*root);
}

template <class Fn>
void Engine::forEachLiveBehaviour(Fn&& fn) {
    forEachObject([&](GameObject& go) {
        for (const auto& c : go.components())
            if (c->isBehaviour()) {
                auto& b = static_cast<Behaviour&>(*c);
                if (b.enabledCalled_) fn(b);
            }
    }, false);
}

template <class T>
T* Object::FindObjectOfType(bool includeInactive) {
    T* found = nullptr;
    if (!Engine::exists()) return nullptr;
    Engine::current().forEachObject([&](GameObject& go) {
        if (found) return;
        for (const auto& c : go.components()) {
            if (auto* t = dynamic_cast<T*>(c.get())) {
                if (!includeInactive && c->isBehaviour() && !static_cast<Behaviour&>(*c).enabled()) continue;
                found = t;
                return;
            }
        }
    }, includeInactive);
    return found;
}

template <class T>
std::vector<T*> Object::FindObjectsOfType(bool includeInactive) {
    std::vector<T*> out;
    if (!Engine::exists()) return out;
    Engine::current().forEachObject([&](GameObject& go) {
        for (const auto& c : go.components())
            if (auto* t = dynamic_cast<T*>(c.get())) {
                if (!includeInactive && c->isBehaviour() && !static_cast<Behaviour&>(*c).enabled()) continue;
                out.push_back(t);
            }
    }, includeInactive);
    return out;
}

}  // namespace gw
