/*
 * Construction pairs every matching component with its method entry, and call walks those pairs in
 * component order.
 */
#include "engine/core/BoundOperation.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace gw {

BoundOperation::BoundOperation(const GameObject& target, std::string op) : op_(std::move(op)) {
    // Searched once and on this object alone: components added later, or on children, are not
    // reached.
    for (const auto& c : target.components())
        if (const MethodTable::Entry* e = c->methods().find(op_)) targets_.push_back({Ref<Component>(c.get()), e});
}

BoundOperation::BoundOperation(Component& target, std::string op) : op_(std::move(op)) {
    if (const MethodTable::Entry* e = target.methods().find(op_)) targets_.push_back({Ref<Component>(&target), e});
}

void BoundOperation::call(const Arg& arg) const {
    for (const Target& t : targets_)
        if (Component* c = t.component.get()) t.entry->call(*c, arg);
}

}  // namespace gw
