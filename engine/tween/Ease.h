#pragma once

#include <string_view>

namespace gw {

// The shapes a tween's progress can follow. Each maps 0 to 0 and 1 to 1
// (back, elastic and spring overshoot on the way); punch rises and dies back to 0.
enum class EaseType {
    linear,
    spring,
    easeInQuad, easeOutQuad, easeInOutQuad,
    easeInCubic, easeOutCubic, easeInOutCubic,
    easeInQuart, easeOutQuart, easeInOutQuart,
    easeInQuint, easeOutQuint, easeInOutQuint,
    easeInSine, easeOutSine, easeInOutSine,
    easeInExpo, easeOutExpo, easeInOutExpo,
    easeInCirc, easeOutCirc, easeInOutCirc,
    easeInBack, easeOutBack, easeInOutBack,
    easeInBounce, easeOutBounce, easeInOutBounce,
    easeInElastic, easeOutElastic, easeInOutElastic,
    punch,
};

// What a tween does when its time is up: end, start over, or run back.
enum class LoopType { none, loop, pingPong };

class Ease {
public:
    static float evaluate(EaseType type, float t);
    static const char* name(EaseType type);
    // Names match without regard to case, dashes or underscores: "easeOutBounce",
    // "easeoutbounce", "ease-out-bounce"; "bounce-out" style too.
    static bool parse(std::string_view name, EaseType& out);
    static bool parse(std::string_view name, LoopType& out);
    static constexpr int count = int(EaseType::punch) + 1;
};

}  // namespace gw
