#include "engine/ui/UIEvent.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace gw {

void PersistentCall::invoke(const Arg& eventValue) const {
    const Arg& a = dynamic ? eventValue : arg;
    if (!targetsComponent) {
        if (GameObject* go = gameObject.get()) go->SendMessage(op, a);
        return;
    }
    Component* c = component.get();
    if (!c) return;
    if (const MethodTable::Entry* e = c->methods().find(op)) {
        e->call(*c, a);
        return;
    }
    Log::errorf("{} on '{}' has no operation {} bound to a widget event", c->typeName(), c->name(), op);
}

}  // namespace gw
