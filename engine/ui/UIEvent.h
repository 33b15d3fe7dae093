#pragma once

#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/BoundOperation.h"
#include "engine/core/Method.h"
#include "engine/core/Ref.h"

namespace gw {

class Component;
class GameObject;

// A call a scene configures on a widget event: an operation name on a target
// object (every component answering it) or on one component, with a fixed
// argument or, when dynamic, the event's own value. The name is resolved when
// bound; one that is not there is logged then.
struct PersistentCall {
    Ref<GameObject> gameObject;
    Ref<Component> component;
    std::string op;
    Arg arg;
    bool dynamic = false;
    BoundOperation bound;

    static PersistentCall to(GameObject* target, std::string op, Arg arg);
    static PersistentCall to(Component* target, std::string op, Arg arg);
    // A target removed since binding is skipped: nothing is left to call.
    void invoke(const Arg& eventValue) const { bound.call(dynamic ? eventValue : arg); }
};

// A widget event: scene bindings by operation name first, then code listeners.
template <class... Args>
class UIEvent {
public:
    using Listener = std::function<void(Args...)>;

    void AddListener(Listener fn) { listeners_.push_back(std::move(fn)); }
    // Code listeners only; what the scene bound stays.
    void RemoveAllListeners() { listeners_.clear(); }

    void bind(GameObject* target, std::string op, Arg arg = {}) {
        persistent_.push_back(PersistentCall::to(target, std::move(op), std::move(arg)));
    }
    void bind(Component* target, std::string op, Arg arg = {}) {
        persistent_.push_back(PersistentCall::to(target, std::move(op), std::move(arg)));
    }
    template <class T>
    void bind(const Ref<T>& target, std::string op, Arg arg = {}) {
        bind(target.get(), std::move(op), std::move(arg));
    }
    // Passes the event's value (a slider's value, say) to the operation.
    template <class Target>
    void bindDynamic(Target* target, std::string op) {
        bind(target, std::move(op));
        persistent_.back().dynamic = true;
    }
    int GetPersistentEventCount() const { return int(persistent_.size()); }
    const std::vector<PersistentCall>& persistentCalls() const { return persistent_; }
    void RemoveAllBindings() { persistent_.clear(); }

    void Invoke(Args... args) {
        Arg value;
        if constexpr (sizeof...(Args) == 1) {
            if constexpr ((std::is_constructible_v<Arg, Args> && ...)) value = Arg(args...);
        }
        // Copies: a handler may rebind or add listeners while we call.
        const auto calls = persistent_;
        for (const auto& c : calls) c.invoke(value);
        const auto fns = listeners_;
        for (const auto& fn : fns) fn(args...);
    }

private:
    std::vector<PersistentCall> persistent_;
    std::vector<Listener> listeners_;
};

}  // namespace gw
