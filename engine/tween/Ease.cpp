/*
 * Turns a tween's progress into an eased value and converts ease and loop types to and from text.
 * Ten curves are written once in their in-form, and family() derives the out and in-out forms.
 * Both the curve arithmetic and the name table rely on the order of EaseType, so the three must
 * change together.
 */
#include "engine/tween/Ease.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <numbers>
#include <string>

namespace gw {
namespace {

constexpr float pi = std::numbers::pi_v<float>;

float outBounce(float t) {
    // Four falling arcs, each a parabola touching 1, shrinking by a quarter.
    constexpr float k = 7.5625f, d = 2.75f;
    // The first arc reaches 1 at t = 1 / 2.75; the later ones bottom out at 0.75, 0.9375 and
    // 0.984375, which is 1/4, 1/16 and 1/64 below 1.
    if (t < 1 / d) return k * t * t;
    if (t < 2 / d) return t -= 1.5f / d, k * t * t + 0.75f;
    if (t < 2.5f / d) return t -= 2.25f / d, k * t * t + 0.9375f;
    return t -= 2.625f / d, k * t * t + 0.984375f;
}

float outElastic(float t) {
    if (t <= 0) return 0;
    // The formula gives about 1.0005 here, so the end is returned outright to land exactly on 1.
    if (t >= 1) return 1;
    constexpr float period = 0.3f;
    return std::pow(2.f, -10 * t) * std::sin((t - period / 4) * 2 * pi / period) + 1;
}

constexpr float backOvershoot = 1.70158f;

// The in-form of a power or shape curve mirrored into out and in-out.
template <class In>
float family(int form, float t, In in) {
    switch (form) {
    case 0: return in(t);
    case 1: return 1 - in(1 - t);
    // Each half runs the in-curve at double speed and half height: for a square, t = 0.25 gives
    // 0.125 and t = 0.75 gives 0.875.
    default: return t < 0.5f ? in(2 * t) / 2 : 1 - in(2 - 2 * t) / 2;
    }
}

std::string normalise(std::string_view s) {
    std::string out;
    for (char c : s)
        if (c != '-' && c != '_' && c != ' ') out += char(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

}  // namespace

float Ease::evaluate(EaseType type, float t) {
    if (type == EaseType::linear) return t;
    if (type == EaseType::spring) {
        // A damped swing past the end, pinned to exactly 1 at the end.
        return 1 - std::exp(-6 * t) * std::cos(2.5f * pi * t) * (1 - t);
    }
    // Three full swings, fading with the square of the time left, so the result also goes
    // negative.
    if (type == EaseType::punch) {
        if (t <= 0 || t >= 1) return 0;
        return std::sin(6 * pi * t) * (1 - t) * (1 - t);
    }
    // Each curve owns three consecutive enumerators: in, out, in-out. easeOutBounce has index 25,
    // hence curve 8 and form 1.
    const int index = int(type) - int(EaseType::easeInQuad);
    const int curve = index / 3, form = index % 3;
    switch (curve) {
    case 0: return family(form, t, [](float x) { return x * x; });
    case 1: return family(form, t, [](float x) { return x * x * x; });
    case 2: return family(form, t, [](float x) { return x * x * x * x; });
    case 3: return family(form, t, [](float x) { return x * x * x * x * x; });
    case 4: return family(form, t, [](float x) { return 1 - std::cos(x * pi / 2); });
    case 5: return family(form, t, [](float x) { return x <= 0 ? 0.f : std::pow(2.f, 10 * (x - 1)); });
    case 6: return family(form, t, [](float x) { return 1 - std::sqrt(std::max(0.f, 1 - x * x)); });
    case 7: return family(form, t, [](float x) { return x * x * ((backOvershoot + 1) * x - backOvershoot); });
    // Bounce and elastic are written as out-curves, so they are flipped into in-forms here and
    // family() flips them back.
    case 8: return family(form, t, [](float x) { return 1 - outBounce(1 - x); });
    case 9: return family(form, t, [](float x) { return 1 - outElastic(1 - x); });
    default: return t;
    }
}

const char* Ease::name(EaseType type) {
    static constexpr const char* names[count] = {
        "linear", "spring",
        "easeInQuad", "easeOutQuad", "easeInOutQuad",
        "easeInCubic", "easeOutCubic", "easeInOutCubic",
        "easeInQuart", "easeOutQuart", "easeInOutQuart",
        "easeInQuint", "easeOutQuint", "easeInOutQuint",
        "easeInSine", "easeOutSine", "easeInOutSine",
        "easeInExpo", "easeOutExpo", "easeInOutExpo",
        "easeInCirc", "easeOutCirc", "easeInOutCirc",
        "easeInBack", "easeOutBack", "easeInOutBack",
        "easeInBounce", "easeOutBounce", "easeInOutBounce",
        "easeInElastic", "easeOutElastic", "easeInOutElastic",
        "punch",
    };
    return names[int(type)];
}

bool Ease::parse(std::string_view text, EaseType& out) {
    // The suffix moves to the front, and "inout" must be tried before "out": otherwise
    // "bounceinout" would become "easeoutbouncein" and match nothing. Text that already starts
    // with "ease" is left as it is.
    std::string n = normalise(text);
    // "bounceout" reads as "easeOutBounce".
    for (const char* form : {"inout", "in", "out"}) {
        const std::string f = form;
        if (n.size() > f.size() && n.compare(n.size() - f.size(), f.size(), f) == 0 && n.rfind("ease", 0) != 0) {
            n = "ease" + f + n.substr(0, n.size() - f.size());
            break;
        }
    }
    for (int i = 0; i < count; ++i)
        if (normalise(name(EaseType(i))) == n) {
            out = EaseType(i);
            return true;
        }
    return false;
}

bool Ease::parse(std::string_view text, LoopType& out) {
    const std::string n = normalise(text);
    if (n == "none") out = LoopType::none;
    else if (n == "loop") out = LoopType::loop;
    else if (n == "pingpong") out = LoopType::pingPong;
    else return false;
    return true;
}

}  // namespace gw
