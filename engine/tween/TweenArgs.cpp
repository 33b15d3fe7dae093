/*
 * Stores tween arguments under lower-cased keys and reads them back as the type the caller wants.
 * Each typed reader looks its key up with find(), accepts the kinds that convert sensibly and logs
 * the rest through wrongKind(). A reader returns true only when it has written its output, so
 * callers can preset a default and ignore the result.
 */
#include "engine/tween/TweenArgs.h"

#include <cctype>

#include "engine/core/Log.h"

namespace gw {
namespace {

std::string lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = char(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

const char* kindName(const TweenArgs::Value& v) {
    // Indexed by the variant's alternative, so the names must follow the order of the types in
    // TweenArgs::Value.
    static constexpr const char* names[] = {"nothing", "int", "float", "bool", "text", "vector2", "vector3", "colour",
                                            "ease type", "loop type", "object"};
    return names[v.index()];
}

}  // namespace

// Setting a key again replaces its value in place, so the last one wins and the entry keeps its
// position.
void TweenArgs::set(std::string_view key, Value v) {
    std::string k = lower(key);
    for (auto& e : entries_)
        if (e.first == k) {
            e.second = std::move(v);
            return;
        }
    entries_.emplace_back(std::move(k), std::move(v));
}

// The pointer leads into entries_, so a later set() that adds a key may leave it dangling.
const TweenArgs::Value* TweenArgs::find(std::string_view key) const {
    const std::string k = lower(key);
    for (const auto& e : entries_)
        if (e.first == k) return &e.second;
    return nullptr;
}

void TweenArgs::wrongKind(std::string_view key, const Value& v, const char* wanted) const {
    Log::errorf("Tween argument \"{}\" should be {} but is {}", key, wanted, kindName(v));
}

bool TweenArgs::number(std::string_view key, float& out) const {
    const Value* v = find(key);
    if (!v) return false;
    if (auto* f = std::get_if<float>(v)) out = *f;
    else if (auto* i = std::get_if<int>(v)) out = float(*i);
    else return wrongKind(key, *v, "a number"), false;
    return true;
}

bool TweenArgs::boolean(std::string_view key, bool& out) const {
    const Value* v = find(key);
    if (!v) return false;
    // An int counts as a bool here: 0 is false, any other number true.
    if (auto* b = std::get_if<bool>(v)) out = *b;
    else if (auto* i = std::get_if<int>(v)) out = *i != 0;
    else return wrongKind(key, *v, "a bool"), false;
    return true;
}

bool TweenArgs::text(std::string_view key, std::string& out) const {
    const Value* v = find(key);
    if (!v) return false;
    if (auto* s = std::get_if<std::string>(v)) out = *s;
    else return wrongKind(key, *v, "a text"), false;
    return true;
}

bool TweenArgs::vector(std::string_view key, glm::vec3& out) const {
    const Value* v = find(key);
    if (!v) return false;
    // A 2-vector replaces x and y only; z stays what the caller put in before the call.
    if (auto* v3 = std::get_if<glm::vec3>(v)) out = *v3;
    else if (auto* v2 = std::get_if<glm::vec2>(v)) out = {*v2, out.z};
    else return wrongKind(key, *v, "a vector"), false;
    return true;
}

bool TweenArgs::object(std::string_view key, Ref<GameObject>& out) const {
    const Value* v = find(key);
    if (!v) return false;
    if (auto* o = std::get_if<Ref<GameObject>>(v)) out = *o;
    else return wrongKind(key, *v, "an object"), false;
    return true;
}

// An enumeration given as its value, its name or its number.
template <class E>
bool TweenArgs::named(std::string_view key, E& out, int count, const char* what) const {
    // Text goes to the Ease::parse overload for E. A number is taken only from 0 to count - 1, so
    // the cast always yields a declared enumerator; others are reported as the wrong kind.
    const Value* v = find(key);
    if (!v) return false;
    if (auto* e = std::get_if<E>(v)) out = *e;
    else if (auto* s = std::get_if<std::string>(v)) {
        if (!Ease::parse(*s, out)) return Log::errorf("Tween {} \"{}\" is unknown", what, *s), false;
    } else if (auto* i = std::get_if<int>(v); i && *i >= 0 && *i < count) out = E(*i);
    else return wrongKind(key, *v, what), false;
    return true;
}

bool TweenArgs::ease(std::string_view key, EaseType& out) const { return named(key, out, Ease::count, "ease type"); }

// The 3 is the number of LoopType values and must grow with that enumeration.
bool TweenArgs::loop(std::string_view key, LoopType& out) const { return named(key, out, 3, "loop type"); }

}  // namespace gw
