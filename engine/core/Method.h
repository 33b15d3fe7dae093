#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Color.h"

namespace gw {

class Component;

// The one optional argument of a call by name.
using Arg = std::variant<std::monostate, int, float, bool, std::string, glm::vec2, glm::vec3, Color>;

const char* argTypeName(const Arg& a);

// Converts a call argument to an operation's parameter type; whole numbers
// pass where numbers are expected and numbers where whole numbers are.
template <class P>
bool argAs(const Arg& a, P& out) {
    if (auto* v = std::get_if<P>(&a)) {
        out = *v;
        return true;
    }
    if constexpr (std::is_same_v<P, float>) {
        if (auto* i = std::get_if<int>(&a)) {
            out = float(*i);
            return true;
        }
    }
    if constexpr (std::is_same_v<P, int>) {
        if (auto* f = std::get_if<float>(&a)) {
            out = int(*f);
            return true;
        }
    }
    return false;
}

// The operations a component class can be called by name, listed once next to
// its declaration through a static `Operations(OperationList<T>&)`.
class MethodTable {
public:
    using Call = std::function<void(Component&, const Arg&)>;
    struct Entry {
        std::string name;
        Call call;
        bool takesArg;
    };

    const Entry* find(std::string_view name) const {
        for (const MethodTable* t = this; t; t = t->parent_)
            for (const auto& e : t->entries_)
                if (e.name == name) return &e;
        return nullptr;
    }
    void add(std::string name, Call call, bool takesArg) { entries_.push_back({std::move(name), std::move(call), takesArg}); }

    template <class T>
    static const MethodTable& of();

    static const MethodTable& empty() {
        static const MethodTable t;
        return t;
    }

private:
    const MethodTable* parent_ = nullptr;
    std::vector<Entry> entries_;
    template <class T>
    friend const MethodTable& buildTable();
};

// Logs why an argument did not fit; defined in Component.cpp.
void reportBadArgument(Component& c, std::string_view op, const Arg& a, const char* wanted);

template <class T>
class OperationList {
public:
    explicit OperationList(MethodTable& t) : table_(t) {}

    OperationList& operator()(const char* name, void (T::*fn)()) {
        table_.add(name, [fn](Component& c, const Arg&) { (static_cast<T&>(c).*fn)(); }, false);
        return *this;
    }
    template <class P>
    OperationList& operator()(const char* name, void (T::*fn)(P)) {
        using V = std::remove_cvref_t<P>;
        std::string opName = name;
        table_.add(name, [fn, opName](Component& c, const Arg& a) {
            V v{};
            if (!argAs<V>(a, v)) {
                reportBadArgument(c, opName, a, argTypeName(Arg(V{})));
                return;
            }
            (static_cast<T&>(c).*fn)(v);
        }, true);
        return *this;
    }
    // Operations that are routines start as coroutines of the component.
    template <class R>
        requires requires(R r) { r.release(); }
    OperationList& operator()(const char* name, R (T::*fn)()) {
        table_.add(name, [fn](Component& c, const Arg&) { static_cast<T&>(c).StartCoroutine((static_cast<T&>(c).*fn)()); }, false);
        return *this;
    }

private:
    MethodTable& table_;
};

template <class T>
concept DeclaresOwnOperations = requires { static_cast<void (*)(OperationList<T>&)>(&T::Operations); };

template <class T>
const MethodTable& buildTable() {
    static const MethodTable table = [] {
        MethodTable t;
        if constexpr (requires { typename T::Super; }) t.parent_ = &MethodTable::of<typename T::Super>();
        if constexpr (DeclaresOwnOperations<T>) {
            OperationList<T> list(t);
            T::Operations(list);
        }
        return t;
    }();
    return table;
}

template <class T>
const MethodTable& MethodTable::of() {
    return buildTable<T>();
}

}  // namespace gw
