#pragma once

#include <string>
#include <vector>

#include "engine/core/Method.h"
#include "engine/core/Ref.h"

namespace gw {

class Component;
class GameObject;

// An operation name looked up on its target once, when a scene or a tween
// binds it: a wrong name shows where the binding is made, not on the first
// click, and each call goes straight to the entries found.
class BoundOperation {
public:
    BoundOperation() = default;
    // Every component of the object that has the operation, as a message by
    // name would reach them.
    BoundOperation(const GameObject& target, std::string op);
    BoundOperation(Component& target, std::string op);

    bool resolved() const { return !targets_.empty(); }
    const std::string& op() const { return op_; }
    // Components removed since binding are skipped.
    void call(const Arg& arg) const;

private:
    struct Target {
        Ref<Component> component;
        const MethodTable::Entry* entry;
    };
    std::string op_;
    std::vector<Target> targets_;
};

}  // namespace gw
