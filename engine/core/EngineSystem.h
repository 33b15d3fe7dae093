#pragma once

namespace gw {

class Component;
class Scene;

// A layer of the engine (physics, animation, tweens, rendering...) that the
// frame loop calls at its named steps. Every hook is optional.
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    virtual const char* systemName() const = 0;

    virtual void pollEvents() {}              // platform events into input state
    virtual void physicsStep(float dt) {}     // after FixedUpdate, per fixed step
    virtual void animate(float dt) {}
    virtual void updateTweens(float dt) {}
    virtual void render() {}                  // interface layout and drawing
    virtual void sceneLoaded(Scene&) {}
    virtual void sceneUnloading(Scene&) {}
    // When added late, the system hears sceneLoaded for every loaded scene and
    // is offered each component that attached (a behaviour: was enabled) before.
    virtual void adopt(Component&) {}
};

}  // namespace gw
