/*
 * Holds the loosely typed arguments of a tween between the call that lists them and the code that
 * reads them. of() takes the list apart two items at a time, toValue() maps each value to one of
 * the variant's types, and set() files it under its key. The typed readers then pick the values
 * out by name.
 */
#pragma once

#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/tween/Ease.h"

namespace gw {

// A table of named tween arguments, built from alternating keys and values.
// Keys match without regard to letter case; whole numbers pass for numbers.
class TweenArgs {
public:
    using Value = std::variant<std::monostate, int, float, bool, std::string, glm::vec2, glm::vec3, Color, EaseType,
                               LoopType, Ref<GameObject>>;

    template <class... A>
    static TweenArgs of(A&&... a) {
        // Stops a call with a key but no value at compile time, with a readable message instead of
        // a failed addPairs() overload.
        static_assert(sizeof...(A) % 2 == 0, "tween arguments come in key, value pairs");
        TweenArgs t;
        t.addPairs(std::forward<A>(a)...);
        return t;
    }

    void set(std::string_view key, Value v);
    const Value* find(std::string_view key) const;
    bool has(std::string_view key) const { return find(key) != nullptr; }
    // Entries come in the order their keys were first set.
    const std::vector<std::pair<std::string, Value>>& entries() const { return entries_; }

    // Readers leave `out` alone when the key is absent; a value of the wrong
    // kind is a logged configuration error (the default stays).
    bool number(std::string_view key, float& out) const;
    bool boolean(std::string_view key, bool& out) const;
    bool text(std::string_view key, std::string& out) const;
    bool vector(std::string_view key, glm::vec3& out) const;
    bool object(std::string_view key, Ref<GameObject>& out) const;
    bool ease(std::string_view key, EaseType& out) const;
    bool loop(std::string_view key, LoopType& out) const;

    // Maps the types callers naturally pass to the variant's own: a literal such as 0.25 is a
    // double and becomes a float, character arrays and pointers become text, and a component
    // pointer stands for its game object, with null giving a null reference. Other types go to the
    // variant's own conversion.
    template <class T>
    static Value toValue(T&& v) {
        using D = std::remove_cvref_t<T>;
        if constexpr (std::is_same_v<D, double>) return float(v);
        else if constexpr (std::is_same_v<D, const char*> || std::is_same_v<D, char*> || std::is_same_v<D, std::string_view>)
            return std::string(v);
        else if constexpr (std::is_array_v<std::remove_reference_t<T>>) return std::string(v);
        else if constexpr (std::is_pointer_v<D> && std::is_base_of_v<Component, std::remove_pointer_t<D>>)
            return Ref<GameObject>(v ? v->gameObject() : nullptr);
        else if constexpr (std::is_same_v<D, GameObject*>) return Ref<GameObject>(v);
        else if constexpr (std::is_same_v<D, long> || std::is_same_v<D, unsigned> || std::is_same_v<D, long long>)
            return int(v);
        else return Value(std::forward<T>(v));
    }

private:
    void addPairs() {}
    // Files the first pair and recurses on the rest, ending at the empty overload above. Pairs are
    // set from left to right, so a key given twice ends up with its later value.
    template <class K, class V, class... Rest>
    void addPairs(K&& key, V&& value, Rest&&... rest) {
        set(std::string_view(key), toValue(std::forward<V>(value)));
        addPairs(std::forward<Rest>(rest)...);
    }
    void wrongKind(std::string_view key, const Value& v, const char* wanted) const;
    // The body is in TweenArgs.cpp, so members that call it must be defined there too.
    template <class E>
    bool named(std::string_view key, E& out, int count, const char* what) const;

    std::vector<std::pair<std::string, Value>> entries_;  // keys lower-cased
};

}  // namespace gw
