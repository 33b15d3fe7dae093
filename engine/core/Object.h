#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Ref.h"

namespace gw {

// Base of everything a Ref can point at: scene objects and components.
class Object {
public:
    Object() : handle_(HandleTable::acquire(this)) {}
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() { HandleTable::release(handle_); }

    uint32_t handleIndex() const { return handle_; }
    uint32_t handleGeneration() const { return HandleTable::generation(handle_); }
    // Marked for removal at the end of the frame (or after its delay ran out).
    bool destroyPending() const { return destroyPending_; }

    // Removal happens at the end of the frame, or after `delay` scaled seconds.
    static void Destroy(Object* obj, float delay = 0);
    // Moves an object's root into the scene that survives scene loads.
    static void DontDestroyOnLoad(Object* obj);
    // The first (or every) component of a type in the loaded scenes; defined in Engine.h.
    template <class T>
    static T* FindObjectOfType(bool includeInactive = false);
    template <class T>
    static std::vector<T*> FindObjectsOfType(bool includeInactive = false);

private:
    friend class Engine;
    uint32_t handle_;
    bool destroyPending_ = false;
};

template <class T>
void Ref<T>::reset(T* p) {
    ptr_ = p;
    if (p) {
        const Object* o = p;
        index_ = o->handleIndex();
        gen_ = o->handleGeneration();
    } else {
        index_ = gen_ = 0;
    }
}

}  // namespace gw
