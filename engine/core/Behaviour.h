#pragma once

#include <functional>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"

namespace gw {

// Filled in by the physics layer; behaviours only see references to them.
struct Collision;
class Collider;
struct ControllerColliderHit;

using TimerId = uint64_t;

// A component with an enabled flag and the lifecycle hooks the frame loop calls.
class Behaviour : public Component {
public:
    Behaviour() = default;
    ~Behaviour() override;

    bool isBehaviour() const final { return true; }

    bool enabled() const { return enabled_; }
    void enabled(bool on);
    bool isActiveAndEnabled() const;

    // Lifecycle hooks, in the order the frame loop calls them.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    // Raised by other layers of the engine.
    virtual void OnCollisionEnter(const Collision&) {}
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}
    virtual void OnControllerColliderHit(const ControllerColliderHit&) {}
    virtual void OnAnimatorIK(int layerIndex) {}
    virtual void OnApplicationPause(bool paused) {}
    virtual void OnApplicationFocus(bool focused) {}
    virtual void OnApplicationQuit() {}

    // Timed calls on the scaled clock, by operation name or with a function.
    // They keep running while the object is inactive and die with the component.
    void Invoke(std::string_view op, float delay);
    void InvokeRepeating(std::string_view op, float delay, float period);
    TimerId InvokeAfter(float delay, std::function<void()> fn, float period = 0);
    void CancelInvoke();
    void CancelInvoke(std::string_view op);
    void CancelTimer(TimerId id);
    bool IsInvoking(std::string_view op) const;
    bool IsInvoking() const;

    // Routines stop when the object is deactivated or removed.
    CoroutineId StartCoroutine(Routine routine);
    void StopCoroutine(CoroutineId id);
    void StopAllCoroutines();

private:
    friend class Engine;
    bool enabled_ = true;
    bool enabledCalled_ = false;  // OnEnable ran without a matching OnDisable
    bool started_ = false;
    bool startQueued_ = false;
    int32_t updateIndex_ = -1;    // slot in the engine's update list
};

}  // namespace gw
