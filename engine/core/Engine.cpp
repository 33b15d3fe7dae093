#include "engine/core/Engine.h"

#include <algorithm>
#include <cassert>

#include "engine/core/Log.h"

namespace gw {

Engine::Engine(EngineConfig config) : config_(config), startClock_(std::chrono::steady_clock::now()) {
    assert(!current_ && "one engine at a time");
    current_ = this;
    // Objects made before any scene load land here, as in an empty editor scene.
    scenes_.push_back(std::make_unique<Scene>("Untitled", -2));
    activeScene_ = scenes_.back().get();
}

Engine::~Engine() {
    for (auto& s : scenes_) unloadScene(*s);
    if (persistent_) unloadScene(*persistent_);
    removeDestroyed();
    scenes_.clear();
    persistent_.reset();
    for (auto& r : routines_)
        if (r.h) r.h.destroy();
    routines_.clear();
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
    frame(now - realtime_);
}

// Every step of a frame, in order, with the systems it calls (as installed
// by the game; a system takes the steps whose hooks it overrides).
void Engine::frame(double realDelta) {
    beginFrameClock(realDelta);
    systemStep(FrameStep::PlatformEvents, &EngineSystem::pollEvents);               // Window, InputSystem
    systemStep(FrameStep::Downloads, &EngineSystem::completeDownloads);             // NetworkSystem
    systemStep(FrameStep::PointerEvents, &EngineSystem::dispatchPointerEvents);     // UISystem
    systemStep(FrameStep::AudioDevice, &EngineSystem::tickAudioDevice);             // AudioSystem
    engineStep(FrameStep::SceneLoads, [&] { processPendingSceneLoads(); });
    runFixedSteps();  // each: FixedUpdate, PhysicsSystem::physicsStep, fixed-step routines
    engineStep(FrameStep::Start, [&] { runStarts(); });
    engineStep(FrameStep::Update, [&] { forEachUpdating([](Behaviour& b) { b.Update(); }); });
    systemStep(FrameStep::Particles, &EngineSystem::simulateParticles, deltaTime_);  // ParticleSimulation
    engineStep(FrameStep::TimersAndRoutines, [&] { runTimers(); resumeWaiting(false, false); });
    systemStep(FrameStep::Navigation, &EngineSystem::navigate, deltaTime_);          // NavigationSystem
    systemStep(FrameStep::Animation, &EngineSystem::animate, deltaTime_);            // AnimationSystem
    systemStep(FrameStep::Tweens, &EngineSystem::updateTweens, deltaTime_);          // TweenSystem
    engineStep(FrameStep::LateUpdate, [&] { forEachUpdating([](Behaviour& b) { b.LateUpdate(); }); });
    systemStep(FrameStep::AudioCommit, &EngineSystem::commitAudio);                  // AudioSystem
    systemStep(FrameStep::Render, &EngineSystem::render);                            // RenderSystem
    engineStep(FrameStep::EndOfFrameRoutines, [&] { resumeWaiting(true, false); });
    engineStep(FrameStep::Removal, [&] { removeDestroyed(); });
    endFrameStats();
}

template <class Fn>
void Engine::engineStep(FrameStep step, Fn&& fn) {
    if (stepObserver_) stepObserver_(step, "engine");
    const auto t0 = StepClock::now();
    fn();
    stepMs_[size_t(step)] += std::chrono::duration<double, std::milli>(StepClock::now() - t0).count();
}

template <class... Params, class... Args>
void Engine::systemStep(FrameStep step, void (EngineSystem::*hook)(Params...), Args... args) {
    const auto& systems = stepSystems_[size_t(step)];
    if (systems.empty()) return;
    const auto t0 = StepClock::now();
    for (EngineSystem* s : systems) {
        if (stepObserver_) stepObserver_(step, s->systemName());
        (s->*hook)(args...);
    }
    stepMs_[size_t(step)] += std::chrono::duration<double, std::milli>(StepClock::now() - t0).count();
}

void Engine::endFrameStats() {
    double total = 0;
    for (size_t i = 0; i < kFrameStepCount; ++i) {
        const double ms = stepMs_[i];
        total += ms;
        stats_.lastMs[i] = ms;
        stats_.smoothedMs[i] = stats_.smoothedMs[i] * 0.9 + ms * 0.1;
        stepMs_[i] = 0;
    }
    stats_.lastFrameMs = total;
}

void Engine::runFrames(int count) {
    for (int i = 0; i < count && !quitRequested_; ++i) frame();
}

void Engine::runFor(double seconds) {
    const double end = unscaledTime_ + seconds - 1e-9;
    while (unscaledTime_ < end && !quitRequested_) frame();
}

void Engine::beginFrameClock(double realDelta) {
    ++frameCount_;
    realtime_ += std::max(0.0, realDelta);
    unscaledDeltaTime_ = float(std::clamp(realDelta, 0.0, double(config_.maximumDeltaTime)));
    deltaTime_ = unscaledDeltaTime_ * timeScale_;
    unscaledTime_ += unscaledDeltaTime_;
    time_ += deltaTime_;
    fixedAccumulator_ += deltaTime_;
}

void Engine::runFixedSteps() {
    // A frame never runs more steps than its capped delta holds, so a stall
    // cannot snowball into ever longer frames.
    const double step = config_.fixedDeltaTime;
    const float frameDelta = deltaTime_;
    int steps = 0;
    while (fixedAccumulator_ + 1e-7 >= step && steps < 32) {
        fixedAccumulator_ -= step;
        fixedTime_ += step;
        ++steps;
        inFixedStep_ = true;
        deltaTime_ = float(step);
        engineStep(FrameStep::FixedUpdate, [&] { forEachUpdating([](Behaviour& b) { b.FixedUpdate(); }); });
        systemStep(FrameStep::Physics, &EngineSystem::physicsStep, float(step));  // PhysicsSystem
        engineStep(FrameStep::FixedStepRoutines, [&] { resumeWaiting(false, true); });
        inFixedStep_ = false;
    }
    if (fixedAccumulator_ < 0) fixedAccumulator_ = 0;
    deltaTime_ = frameDelta;
}

void Engine::runStarts() {
    // Starts can enable further behaviours; those start in this frame too.
    for (int round = 0; round < 16 && !startQueue_.empty(); ++round) {
        std::vector<Ref<Behaviour>> batch;
        batch.swap(startQueue_);
        for (auto& ref : batch) {
            Behaviour* b = ref.get();
            if (!b || !b->startQueued_) continue;
            b->startQueued_ = false;
            if (!b->enabledCalled_) continue;
            b->started_ = true;
            b->Start();
            if (b->enabledCalled_) addToUpdate(*b);
        }
    }
}

template <class Fn>
void Engine::forEachUpdating(Fn&& fn) {
    // Behaviours enabled during the pass wait for the next one; disabled ones
    // leave a hole that is closed after the pass.
    ++iterating_;
    const size_t n = updateList_.size();
    for (size_t i = 0; i < n; ++i)
        if (Behaviour* b = updateList_[i]) fn(*b);
    --iterating_;
    if (iterating_ == 0 && updateHoles_) compactUpdateList();
}

void Engine::addToUpdate(Behaviour& b) {
    if (b.updateIndex_ >= 0) return;
    b.updateIndex_ = int32_t(updateList_.size());
    updateList_.push_back(&b);
}

void Engine::removeFromUpdate(Behaviour& b) {
    if (b.updateIndex_ < 0) return;
    updateList_[size_t(b.updateIndex_)] = nullptr;
    b.updateIndex_ = -1;
    updateHoles_ = true;
    if (iterating_ == 0) compactUpdateList();
}

void Engine::compactUpdateList() {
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

}  // namespace gw
