#pragma once

namespace gw {

class Component;
class Scene;

// A layer of the engine (physics, animation, tweens, rendering...) that the
// frame loop calls at its named steps. Every hook is optional; the engine
// calls a hook only on the systems that override it, in the order they were
// added (see Engine::frame for the steps in order).
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    virtual const char* systemName() const = 0;

    virtual void pollEvents() {}                // platform events into input state
    virtual void completeDownloads() {}         // finished web requests, on the main thread
    virtual void dispatchPointerEvents() {}     // interface events, before Update
    virtual void tickAudioDevice() {}
    virtual void physicsStep(float dt) {}       // after FixedUpdate, per fixed step
    virtual void simulateParticles(float dt) {} // after Update
    virtual void navigate(float dt) {}          // agents move before the animators read them
    virtual void animate(float dt) {}
    virtual void updateTweens(float dt) {}
    virtual void commitAudio() {}               // the frame's sound settings reach the mixer
    virtual void render() {}                    // interface layout and drawing
    virtual void saveSettings() {}              // writes the settings store still holds back

    virtual void sceneLoaded(Scene&) {}
    virtual void sceneUnloading(Scene&) {}
    // When added late, the system hears sceneLoaded for every loaded scene and
    // is offered each component that attached (a behaviour: was enabled) before.
    virtual void adopt(Component&) {}
};

}  // namespace gw
