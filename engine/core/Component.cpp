/*
 * Lets a component reach its object's data and messages, and words the error for an operation
 * called with the wrong kind of argument.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace gw {

const char* argTypeName(const Arg& a) {
    // Indexed by the active alternative of Arg, so the order here must follow the order of its
    // types.
    static constexpr const char* names[] = {"nothing", "int", "float", "bool", "text", "vector2", "vector3", "colour"};
    return names[a.index()];
}

void reportBadArgument(Component& c, std::string_view op, const Arg& a, const char* wanted) {
    Log::errorf("{}.{} on '{}' takes {} but was called with {}", c.typeName(), op,
                c.gameObject() ? c.gameObject()->name : std::string("?"), wanted, argTypeName(a));
}

// This and the next two read owner_ unchecked and need an attached component; CompareTag and
// SendMessage also accept a detached one.
Transform& Component::transform() const { return owner_->transform(); }

const std::string& Component::name() const { return owner_->name; }

const std::string& Component::tag() const { return owner_->tag; }

bool Component::CompareTag(std::string_view t) const { return owner_ && owner_->tag == t; }

void Component::SendMessage(std::string_view op, const Arg& arg) const {
    if (owner_) owner_->SendMessage(op, arg);
}

}  // namespace gw
