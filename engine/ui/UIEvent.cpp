/*
 * Builds the calls that widget events store, looking the operation up on its target at binding
 * time so that a wrong name is logged then and not at the first click.
 */
#include "engine/ui/UIEvent.h"

#include <fmt/format.h>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace gw {
namespace {

std::string lacking(const GameObject& go) { return fmt::format("'{}' has no component with the operation", go.name); }
std::string lacking(const Component& c) { return fmt::format("{} on '{}' has no operation", c.typeName(), c.name()); }

template <class T>
PersistentCall resolve(T* target, std::string op, Arg arg) {
    PersistentCall c;
    if constexpr (std::is_same_v<T, GameObject>) c.gameObject = Ref<GameObject>(target);
    else c.component = Ref<Component>(target);
    // The name is moved into the call here, so the lines below must read c.op and no longer op.
    c.op = std::move(op);
    c.arg = std::move(arg);
    // A missing target still yields a call, with its name and argument kept but nothing bound.
    if (!target) {
        Log::errorf("The operation {} is bound to a widget event on a missing target", c.op);
        return c;
    }
    c.bound = BoundOperation(*target, c.op);
    if (!c.bound.resolved()) Log::errorf("{} {} bound to a widget event", lacking(*target), c.op);
    return c;
}

}  // namespace

PersistentCall PersistentCall::to(GameObject* target, std::string op, Arg arg) { return resolve(target, std::move(op), std::move(arg)); }

PersistentCall PersistentCall::to(Component* target, std::string op, Arg arg) { return resolve(target, std::move(op), std::move(arg)); }

}  // namespace gw
