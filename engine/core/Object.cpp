/*
 * Implements deferred destruction and the move into the persistent scene. Both do nothing for a
 * null object or when no engine exists, and both hand the work to the engine: one marks the
 * object, the other takes a root out of its scene and has the persistent one adopt it.
 */
#include "engine/core/Object.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace gw {

void Object::Destroy(Object* obj, float delay) {
    if (!obj || !Engine::exists()) return;
    Engine& e = Engine::current();
    if (dynamic_cast<Transform*>(obj)) {
        Log::error("Destroying a transform is not allowed; destroy its object instead");
        return;
    }
    if (delay > 0) {
        // The target may be removed before the delay ends; the Ref then reads empty and the
        // callback does nothing, where a raw pointer would dangle.
        Ref<Object> ref(obj);
        e.timers().schedule(nullptr, {}, nullptr, [ref] {
            if (Object* o = ref.get()) Engine::current().markDestroyed(*o);
        }, delay, 0);
        return;
    }
    // Hooks run and memory is freed at the end of the frame, never while the
    // object may still be on a caller's stack.
    e.markDestroyed(*obj);
}

void Object::DontDestroyOnLoad(Object* obj) {
    if (!obj || !Engine::exists()) return;
    GameObject* go = dynamic_cast<GameObject*>(obj);
    if (!go)
        if (auto* c = dynamic_cast<Component*>(obj)) go = c->gameObject();
    if (!go) return;
    if (go->parent()) {
        Log::warning(fmt::format("DontDestroyOnLoad on '{}' applies to its root object", go->name));
        while (go->parent()) go = go->parent();
    }
    Engine& e = Engine::current();
    Scene& persistent = e.scenes().persistent();
    if (go->scene() == &persistent) return;
    auto owned = e.detach(*go);
    if (owned) e.adopt(std::move(owned), nullptr, &persistent);
}

}  // namespace gw
