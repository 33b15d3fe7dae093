/*
 * Runs the game frame by frame: the clocks advance, then systems and behaviours take their steps
 * in a fixed order, with destroyed objects removed near the end. Syncing compares a component's
 * flags with its object's state and runs the hooks that are due; an enabled behaviour passes
 * through the start queue once, then lives in the update list. Destroying marks and queues an
 * object, and teardown runs its last hooks before it is freed. Hooks may call back into the
 * engine, so flags change before hooks run, and lists are walked by index or swapped out first.
 */
#include "engine/core/Engine.h"

#include <algorithm>
#include <cassert>
#include <typeinfo>

#include "engine/core/Log.h"

namespace gw {

Engine::Engine(EngineConfig config) : config_(config), startClock_(std::chrono::steady_clock::now()) {
    assert(!current_ && "one engine at a time");
    current_ = this;
}

Engine::~Engine() {
    // Teardown hooks run first, while the systems and the current engine can still be reached; the
    // scenes are freed only after the destroy queue has been worked off.
    for (const auto& s : scenes_.loadedScenes()) unloadScene(*s);
    if (Scene* p = scenes_.persistentIfMade()) unloadScene(*p);
    removeDestroyed();
    scenes_.dropLoaded();
    scenes_.dropPersistent();
    routines_.clear();  // before the systems their frames may still refer to
    // Systems go while current_ is still set, so their destructors can still reach the engine.
    systems_.clear();
    current_ = nullptr;
}

Engine& Engine::current() {
    assert(current_ && "no engine");
    return *current_;
}

void Engine::frame() {
    if (!config_.realClock) return frame(config_.frameTime);
    const double now = std::chrono::duration<double>(std::chrono::steady_clock::now() - startClock_).count();
    // realtime_ is the sum of all deltas so far, so the difference is the time since the last
    // frame: 2.016 now against 2.000 gives 0.016.
    frame(now - realtime_);
}

// Every step of a frame, in order, with the systems it calls (as installed
// by the game; a system takes the steps whose hooks it overrides).
void Engine::frame(double realDelta) {
    beginFrameClock(realDelta);
    stepStart_ = StepClock::now();
    systemStep(FrameStep::PlatformEvents, &EngineSystem::pollEvents);               // Window, InputSystem
    systemStep(FrameStep::Downloads, &EngineSystem::completeDownloads);             // NetworkSystem
    systemStep(FrameStep::PointerEvents, &EngineSystem::dispatchPointerEvents);     // UISystem
    systemStep(FrameStep::AudioDevice, &EngineSystem::tickAudioDevice);             // AudioSystem
    engineStep(FrameStep::SceneLoads, [&] { processPendingSceneLoads(); });
    runFixedSteps();  // each: FixedUpdate, PhysicsSystem::physicsStep, fixed-step routines
    // Comes after the fixed steps, so a behaviour from a scene loaded this frame gets its first
    // FixedUpdate in a later frame.
    engineStep(FrameStep::Start, [&] { runStarts(); });
    engineStep(FrameStep::Update, [&] { forEachUpdating([](Behaviour& b) { b.Update(); }); });
    systemStep(FrameStep::Particles, &EngineSystem::simulateParticles, deltaTime_);  // ParticleSimulation
    engineStep(FrameStep::TimersAndRoutines, [&] {
        timers_.runDue();
        routines_.resumeWaiting(RoutineScheduler::Wake::Frame);
    });
    systemStep(FrameStep::Navigation, &EngineSystem::navigate, deltaTime_);          // NavigationSystem
    systemStep(FrameStep::Animation, &EngineSystem::animate, deltaTime_);            // AnimationSystem
    systemStep(FrameStep::Tweens, &EngineSystem::updateTweens, deltaTime_);          // TweenSystem
    engineStep(FrameStep::LateUpdate, [&] { forEachUpdating([](Behaviour& b) { b.LateUpdate(); }); });
    systemStep(FrameStep::AudioCommit, &EngineSystem::commitAudio);                  // AudioSystem
    systemStep(FrameStep::Render, &EngineSystem::render);                            // RenderSystem
    engineStep(FrameStep::EndOfFrameRoutines, [&] { routines_.resumeWaiting(RoutineScheduler::Wake::EndOfFrame); });
    // Objects destroyed during the updates stay allocated until here, so they can still be
    // referred to for the rest of the frame.
    engineStep(FrameStep::Removal, [&] { removeDestroyed(); });
    systemStep(FrameStep::Storage, &EngineSystem::saveSettings);                      // SettingsSystem
    endFrameStats();
}

// One clock read per step: a step is charged from the end of the one before.
void Engine::endStep(FrameStep step) {
    const auto now = StepClock::now();
    // Added, not assigned, because the fixed steps can charge the same entry several times in a
    // frame.
    stepMs_[size_t(step)] += std::chrono::duration<double, std::milli>(now - stepStart_).count();
    stepStart_ = now;
}

template <class Fn>
void Engine::engineStep(FrameStep step, Fn&& fn) {
    if (stepObserver_) stepObserver_(step, "engine");
    fn();
    endStep(step);
}

template <class... Params, class... Args>
void Engine::systemStep(FrameStep step, void (EngineSystem::*hook)(Params...), Args... args) {
    const auto& systems = stepSystems_[size_t(step)];
    // With no system there is no clock read either; the little time spent falls to the next step.
    if (systems.empty()) return;
    for (EngineSystem* s : systems) {
        if (stepObserver_) stepObserver_(step, s->systemName());
        (s->*hook)(args...);
    }
    endStep(step);
}

void Engine::endFrameStats() {
    double total = 0;
    for (size_t i = 0; i < kFrameStepCount; ++i) {
        const double ms = stepMs_[i];
        total += ms;
        stats_.lastMs[i] = ms;
        // A moving average: from 2.0 ms, a frame of 4.0 ms moves it to 2.2.
        stats_.smoothedMs[i] = stats_.smoothedMs[i] * 0.9 + ms * 0.1;
        stepMs_[i] = 0;
    }
    stats_.lastFrameMs = total;
}

void Engine::runFrames(int count) {
    for (int i = 0; i < count && !quitRequested_; ++i) frame();
}

void Engine::runFor(double seconds) {
    // Measured in unscaled time, so a time scale of 0 cannot hold the loop up. The small slack
    // keeps a rounding error from costing an extra frame.
    const double end = unscaledTime_ + seconds - 1e-9;
    while (unscaledTime_ < end && !quitRequested_) frame();
}

void Engine::beginFrameClock(double realDelta) {
    ++frameCount_;
    // Real time takes the whole delta, the game clocks a capped one. With a cap of 0.1, a stall of
    // 2 s adds 2 here but 0.1 to unscaledTime_.
    realtime_ += std::max(0.0, realDelta);
    unscaledDeltaTime_ = float(std::clamp(realDelta, 0.0, double(config_.maximumDeltaTime)));
    // Scaled after the cap; at scale 0 time_ stands still and no new fixed steps build up.
    deltaTime_ = unscaledDeltaTime_ * timeScale_;
    unscaledTime_ += unscaledDeltaTime_;
    time_ += deltaTime_;
    fixedAccumulator_ += deltaTime_;
}

void Engine::runFixedSteps() {
    // A frame never runs more steps than its capped delta holds, so a stall
    // cannot snowball into ever longer frames.
    const double step = config_.fixedDeltaTime;
    // During a fixed step deltaTime_ holds the step length, so the frame's own delta is kept here
    // and put back at the end.
    const float frameDelta = deltaTime_;
    int steps = 0;
    // With a step of 0.02, an accumulated 0.05 runs two steps and leaves 0.01 for the next frame.
    // The slack lets a sum that rounding left just short of a step still count; what 32 steps do
    // not use up stays for later frames.
    while (fixedAccumulator_ + 1e-7 >= step && steps < 32) {
        fixedAccumulator_ -= step;
        fixedTime_ += step;
        ++steps;
        inFixedStep_ = true;
        deltaTime_ = float(step);
        engineStep(FrameStep::FixedUpdate, [&] { forEachUpdating([](Behaviour& b) { b.FixedUpdate(); }); });
        systemStep(FrameStep::Physics, &EngineSystem::physicsStep, float(step));  // PhysicsSystem
        engineStep(FrameStep::FixedStepRoutines, [&] { routines_.resumeWaiting(RoutineScheduler::Wake::FixedStep); });
        inFixedStep_ = false;
    }
    // The slack can take the sum a hair below zero.
    if (fixedAccumulator_ < 0) fixedAccumulator_ = 0;
    deltaTime_ = frameDelta;
}

void Engine::runStarts() {
    // Starts can enable further behaviours; those start in this frame too.
    for (int round = 0; round < 16 && !startQueue_.empty(); ++round) {
        // Swapped out, so a Start that queues more behaviours does not grow the list being walked.
        // Those run in the next round; what is left after 16 rounds waits for the next frame.
        std::vector<Ref<Behaviour>> batch;
        batch.swap(startQueue_);
        for (auto& ref : batch) {
            Behaviour* b = ref.get();
            // Disabling clears the flag, which cancels the Start. A behaviour disabled and enabled
            // again may be queued twice; the first entry clears the flag and the second is skipped
            // here.
            if (!b || !b->startQueued_) continue;
            b->startQueued_ = false;
            if (!b->enabledCalled_) continue;
            // Set before the call, so a behaviour that turns itself off and on inside Start is not
            // queued for a second one.
            b->started_ = true;
            b->Start();
            // Start may have disabled it; if it was also enabled again it is already listed, and
            // addToUpdate ignores the repeat.
            if (b->enabledCalled_) addToUpdate(*b);
        }
    }
}

template <class Fn>
void Engine::forEachUpdating(Fn&& fn) {
    // Behaviours enabled during the pass wait for the next one; disabled ones
    // leave a hole that is closed after the pass.
    ++iterating_;
    // The count is fixed and access goes by index because a hook may append, which can move the
    // vector's storage.
    const size_t n = updateList_.size();
    for (size_t i = 0; i < n; ++i)
        if (Behaviour* b = updateList_[i]) fn(*b);
    --iterating_;
    // Passes can nest, so only the outermost one closes holes; shifting entries under a running
    // loop would make it skip behaviours.
    if (iterating_ == 0 && updateHoles_) compactUpdateList();
}

void Engine::addToUpdate(Behaviour& b) {
    if (b.updateIndex_ >= 0) return;
    b.updateIndex_ = int32_t(updateList_.size());
    updateList_.push_back(&b);
}

void Engine::removeFromUpdate(Behaviour& b) {
    if (b.updateIndex_ < 0) return;
    // Nulling the slot leaves the indices held by the other behaviours valid until the list is
    // compacted.
    updateList_[size_t(b.updateIndex_)] = nullptr;
    b.updateIndex_ = -1;
    updateHoles_ = true;
    if (iterating_ == 0) compactUpdateList();
}

void Engine::compactUpdateList() {
    // Keeps the order and renumbers: [A, null, C] becomes [A, C], and C's index goes from 2 to 1.
    size_t w = 0;
    for (size_t r = 0; r < updateList_.size(); ++r) {
        if (Behaviour* b = updateList_[r]) {
            b->updateIndex_ = int32_t(w);
            updateList_[w++] = b;
        }
    }
    updateList_.resize(w);
    updateHoles_ = false;
}

void Engine::raiseApplicationPause(bool paused) {
    forEachLiveBehaviour([&](Behaviour& b) { b.OnApplicationPause(paused); });
}

void Engine::raiseApplicationFocus(bool focused) {
    forEachLiveBehaviour([&](Behaviour& b) { b.OnApplicationFocus(focused); });
}

void Engine::raiseApplicationQuit() {
    forEachLiveBehaviour([&](Behaviour& b) { b.OnApplicationQuit(); });
}

// Lifecycle hooks and removal: the one place that decides when Awake,
// OnEnable, OnDisable and OnDestroy run.

void Engine::syncObject(GameObject& go) {
    // Nothing is noted for later: whoever defers must sync the objects afterwards, as performLoad
    // does.
    if (deferDepth_ > 0) return;
    // Index loops: hooks may add components or children while we walk.
    for (size_t i = 0; i < go.components_.size(); ++i) syncComponent(*go.components_[i]);
    // Children come after all of the object's own components, so a parent wakes before its
    // children.
    for (size_t i = 0; i < go.children_.size(); ++i) syncObject(*go.children_[i]);
}

// Compares what the component should be with what its flags say has run. Repeating the call
// therefore runs no behaviour hook twice, though an awake plain component gets onActivityChanged
// each time.
void Engine::syncComponent(Component& c) {
    if (deferDepth_ > 0) return;
    GameObject& go = *c.owner_;
    // An object or component waiting for removal counts as inactive, so it cannot be enabled
    // again.
    const bool live = go.activeInHierarchy_ && !go.destroyPending() && !c.destroyPending();
    Behaviour* b = c.isBehaviour() ? static_cast<Behaviour*>(&c) : nullptr;
    if (!live) {
        if (b) {
            disableBehaviour(*b);
            routines_.stopAllOf(*b);  // even a disabled behaviour's routines end with its object
        } else if (c.awoken_) {
            c.onActivityChanged();
        }
        return;
    }
    if (!c.awoken_) {
        // Set first, so a sync triggered from inside Awake does not run Awake again.
        c.awoken_ = true;
        if (b) b->Awake();
        c.onAttach();
        if (!go.activeInHierarchy_) return;  // Awake may deactivate its own object
    }
    if (!b) {
        c.onActivityChanged();
        return;
    }
    if (b->enabled_ && !b->enabledCalled_) {
        b->enabledCalled_ = true;
        b->OnEnable();
        // OnEnable may have disabled the behaviour; OnDisable has then already run, and queueing a
        // Start would be wrong.
        if (!b->enabledCalled_) return;
        // Start runs once in a lifetime: a behaviour enabled again goes straight back to the
        // updates.
        if (b->started_) {
            addToUpdate(*b);
        } else if (!b->startQueued_) {
            b->startQueued_ = true;
            startQueue_.push_back(Ref<Behaviour>(b));
        }
    } else if (!b->enabled_) {
        disableBehaviour(*b);
    }
}

// A second system of the same type is reported but still gets the catch-up below.
void Engine::offerExisting(EngineSystem& system) {
    for (const auto& s : systems_)
        if (EngineSystem* other = s.get(); other != &system && typeid(*other) == typeid(system))
            Log::errorf("A second {} system was added; components find the first one", system.systemName());
    // A system added late catches up: first the scenes already loaded (the
    // start-up scene was never announced), then what they hold.
    for (Scene* scene : scenes_.all())
        if (scene->buildIndex() >= 0) system.sceneLoaded(*scene);
    forEachObject([&](GameObject& go) {
        for (size_t i = 0; i < go.components_.size(); ++i) {
            Component& c = *go.components_[i];
            if (c.destroyPending() || c.detached_) continue;
            // Where it would have met the system: onAttach, or OnEnable for a behaviour.
            if (c.isBehaviour() ? static_cast<Behaviour&>(c).enabledCalled_ : c.awoken_) system.adopt(c);
        }
    }, true);
}

void Engine::disableBehaviour(Behaviour& b) {
    if (!b.enabledCalled_) return;
    // Flags and update slot are cleared before the hook, so a nested disable returns at once, a
    // waiting Start is dropped and no further update reaches the behaviour.
    b.enabledCalled_ = false;
    b.startQueued_ = false;
    removeFromUpdate(b);
    b.OnDisable();
}

void Engine::markDestroyed(Object& obj) {
    // Destroying the same object twice queues it once.
    if (obj.destroyPending_) return;
    obj.destroyPending_ = true;
    destroyQueue_.push_back(Ref<Object>(&obj));
}

void Engine::removeDestroyed() {
    // Removal can itself destroy more (OnDestroy spawning or removing); loop
    // until the queue stays empty.
    for (int round = 0; round < 64 && !destroyQueue_.empty(); ++round) {
        std::vector<Ref<Object>> batch;
        // Hooks add to the emptied queue, not to the batch being walked. An object already freed
        // along with its parent reads as null through its Ref and is passed over; anything left
        // after 64 rounds waits for the next call.
        batch.swap(destroyQueue_);
        for (auto& ref : batch)
            if (Object* o = ref.get()) destroyNow(*o);
    }
    routines_.compact();
}

void Engine::destroyNow(Object& obj) {
    if (auto* go = dynamic_cast<GameObject*>(&obj)) {
        // The whole tree gets its last hooks before any of it is freed.
        teardown(*go);
        detach(*go);  // the returned owner frees the tree here
        return;
    }
    auto* c = dynamic_cast<Component*>(&obj);
    if (!c || !c->owner_) return;
    GameObject& owner = *c->owner_;
    teardownComponent(*c);
    auto& list = owner.components_;
    // Looked up only after the teardown, whose hooks may have added components and moved the list.
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == c; });
    if (it != list.end()) list.erase(it);
}

void Engine::teardownComponent(Component& c) {
    // Marked first, so a sync from one of the hooks below finds the component no longer live. The
    // order is onDetach, OnDisable if it was enabled, then OnDestroy.
    c.destroyPending_ = true;
    // Only a component that was awake gets onDetach, and detached_ keeps it to one call.
    if (c.awoken_ && !c.detached_) {
        c.detached_ = true;
        c.onDetach();
    }
    if (c.isBehaviour()) {
        auto& b = static_cast<Behaviour&>(c);
        disableBehaviour(b);
        routines_.stopAllOf(b);
        // A behaviour that never woke gets no OnDestroy, which keeps it paired with Awake.
        if (c.awoken_) b.OnDestroy();
    }
}

void Engine::teardown(GameObject& go) {
    go.destroyPending_ = true;
    for (size_t i = 0; i < go.components_.size(); ++i) teardownComponent(*go.components_[i]);
    for (size_t i = 0; i < go.children_.size(); ++i) teardown(*go.children_[i]);
}

// Hands ownership to the caller, and the object is freed if the result is dropped. Null means it
// was not in its parent's or scene's list.
std::unique_ptr<GameObject> Engine::detach(GameObject& go) {
    auto& list = go.parent_ ? go.parent_->children_ : go.scene_->roots_;
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &go; });
    if (it == list.end()) return nullptr;
    // Moved out before the erase, which would otherwise destroy the object.
    std::unique_ptr<GameObject> owned = std::move(*it);
    list.erase(it);
    go.parent_ = nullptr;
    return owned;
}

void Engine::adopt(std::unique_ptr<GameObject> go, GameObject* parent, Scene* scene, int siblingIndex) {
    GameObject& g = *go;
    auto& list = parent ? parent->children_ : scene->roots_;
    g.parent_ = parent;
    g.setSceneRecursive(parent ? parent->scene_ : scene);
    // With three siblings, index 1 makes the object the second, while -1 or 7 puts it last.
    if (siblingIndex < 0 || siblingIndex > int(list.size())) list.push_back(std::move(go));
    else list.insert(list.begin() + siblingIndex, std::move(go));
}

Scene& Engine::sceneForNewObject() {
    // While a scene is being built it is the active one, so objects made by its builder land in
    // it.
    if (Scene* active = scenes_.active()) return *active;
    return scenes_.persistent();
}

namespace {
bool matchesPath(const GameObject& go, const std::vector<std::string_view>& parts) {
    const GameObject* o = &go;
    // Compares from the last part upwards: "a/b" fits any object b whose parent is a, however deep
    // a lies.
    for (size_t i = parts.size(); i-- > 0;) {
        if (!o || o->name != parts[i]) return false;
        o = o->parent();
    }
    return true;
}
}  // namespace

GameObject* Engine::find(std::string_view nameOrPath, bool includeInactive) const {
    std::vector<std::string_view> parts;
    bool fromRoot = false;
    if (!nameOrPath.empty() && nameOrPath.front() == '/') {
        fromRoot = true;
        nameOrPath.remove_prefix(1);
    }
    size_t start = 0;
    // The test includes the end, so an empty name still gives one empty part and "A/" gives "A"
    // and an empty one.
    while (start <= nameOrPath.size()) {
        size_t slash = nameOrPath.find('/', start);
        if (slash == std::string_view::npos) slash = nameOrPath.size();
        parts.push_back(nameOrPath.substr(start, slash - start));
        start = slash + 1;
    }
    GameObject* found = nullptr;
    const_cast<Engine*>(this)->forEachObject([&](GameObject& go) {
        // The walk goes on after a match, so the first one found is kept by ignoring the rest.
        if (found || go.destroyPending()) return;
        if (!matchesPath(go, parts)) return;
        if (fromRoot) {
            const GameObject* top = &go;
            // For "/A/B" the match is B; one step up reaches A, which must have no parent.
            // matchesPath has already shown that these parents exist.
            for (size_t i = 1; i < parts.size(); ++i) top = top->parent();
            if (top->parent()) return;
        }
        found = &go;
    }, includeInactive);
    return found;
}

// Scene loads and unloads: the stack keeps the order, the engine runs the hooks.

void Engine::processPendingSceneLoads() {
    while (auto load = scenes_.nextDueLoad(realtime_)) performLoad(*load);
}

void Engine::performLoad(const SceneStack::PendingLoad& load) {
    const SceneManager::Entry* e = SceneManager::entry(load.name);
    if (!e) return;
    const auto t0 = std::chrono::steady_clock::now();
    if (load.mode == LoadSceneMode::Single) {
        // The old scenes are torn down and freed before the new one is built; the persistent scene
        // is left alone.
        for (const auto& s : scenes_.loadedScenes()) unloadScene(*s);
        removeDestroyed();
        scenes_.dropLoaded();
    }
    Scene& scene = scenes_.push(e->name, e->buildIndex);
    Scene* previousActive = scenes_.active();
    scenes_.setActive(&scene);  // builders create into the scene being built
    {
        // Holds hooks back until the builder is done, so an Awake can find every object of the
        // scene, not just those made before its own.
        DeferScope defer(*this);
        e->builder(scene);
    }
    if (load.mode == LoadSceneMode::Additive && previousActive) scenes_.setActive(previousActive);
    // A snapshot of the roots: a hook may move its object out of the scene
    // (DontDestroyOnLoad) while we walk, which would skip the next root.
    std::vector<Ref<GameObject>> roots;
    for (const auto& r : scene.roots_) roots.emplace_back(r.get());
    // Builders may have moved objects into the persistent scene already.
    if (Scene* persistent = scenes_.persistentIfMade())
        for (const auto& r : persistent->roots_) roots.emplace_back(r.get());
    for (const auto& r : roots)
        if (GameObject* go = r.get()) syncObject(*go);
    // Systems hear of the scene after its Awake and OnEnable hooks; its Start calls come later in
    // the frame.
    for (auto& s : systems_) s->sceneLoaded(scene);
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    Log::infof("Loaded scene \"{}\" in {:.1f} ms", scene.name(), ms);
    // Set before the listeners are called, so they see the load as finished.
    load.op->done = true;
    scenes_.loaded()(scene, load.mode);
}

void Engine::unloadScene(Scene& scene) {
    for (auto& s : systems_) s->sceneUnloading(scene);
    // Every root is torn down before the first is freed, so a hook can still reach objects under
    // other roots.
    for (size_t i = 0; i < scene.roots_.size(); ++i) teardown(*scene.roots_[i]);
    scene.roots_.clear();
}

}  // namespace gw
