#include "engine/core/Behaviour.h"

#include "engine/core/Engine.h"

namespace gw {

Behaviour::~Behaviour() {
    // Normally removal already took it off the lists; this covers objects
    // freed with their engine.
    if (Engine::exists()) {
        Engine& e = Engine::current();
        if (updateIndex_ >= 0) e.removeFromUpdate(*this);
        e.stopRoutinesOf(*this);
    }
}

void Behaviour::enabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    if (gameObject() && Engine::exists()) Engine::current().syncComponent(*this);
}

bool Behaviour::isActiveAndEnabled() const { return enabledCalled_; }

}  // namespace gw
