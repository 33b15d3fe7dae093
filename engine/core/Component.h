#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Method.h"
#include "engine/core/Object.h"

namespace gw {

class GameObject;
class Transform;

// Gives a component class its type name and its table of operations callable
// by name. Put it first in the class body.
#define GW_COMPONENT(Type, Base)                                                                   \
public:                                                                                            \
    using Super = Base;                                                                            \
    static constexpr const char* StaticTypeName() { return #Type; }                                \
    const char* typeName() const override { return #Type; }                                        \
    const ::gw::MethodTable& methods() const override { return ::gw::MethodTable::of<Type>(); }   \
                                                                                                   \
private:

// A part of a scene object. Owned by its object and removed with it.
class Component : public Object {
public:
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    ~Component() override = default;

    GameObject* gameObject() const { return owner_; }
    Transform& transform() const;
    const std::string& name() const;
    const std::string& tag() const;
    bool CompareTag(std::string_view t) const;

    virtual const char* typeName() const { return "Component"; }
    virtual const MethodTable& methods() const { return MethodTable::empty(); }
    virtual bool isBehaviour() const { return false; }

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;

    // Calls every operation of this name on the components of this object.
    void SendMessage(std::string_view op, const Arg& arg = {}) const;

protected:
    // Called by the engine once when the component is attached, before Awake.
    virtual void onAttach() {}
    // Called on a plain (non-behaviour) component each time the engine
    // re-checks it after its object was activated or deactivated.
    virtual void onActivityChanged() {}
    // Called once by the engine just before the component is removed, while
    // its object tree is still whole (plain components have no OnDestroy).
    virtual void onDetach() {}

private:
    friend class GameObject;
    friend class Engine;
    GameObject* owner_ = nullptr;
    bool awoken_ = false;
    bool detached_ = false;
};

}  // namespace gw
