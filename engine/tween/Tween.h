#pragma once

#include <string_view>

#include "engine/tween/TweenArgs.h"

namespace gw {

// Animations of an object's values, scale and position from a table of
// named arguments:
//   Tween::ScaleTo(go, Tween::Hash("scale", glm::vec3(1), "time", 0.25f, "easetype", "easeOutBounce"));
// Common keys: "time" (1 s when absent), "delay", "easetype", "looptype",
// "ignoretimescale", "name", "oncomplete"/"oncompletetarget"/"oncompleteparams",
// "onupdate"/"onupdatetarget" (the update callback receives the value).
// Callback targets default to the tweened object. The TweenSystem runs them.
class Tween {
public:
    template <class... A>
    static TweenArgs Hash(A&&... a) { return TweenArgs::of(std::forward<A>(a)...); }

    // "from", "to": numbers, 2- or 3-vectors or colours; the value reaches
    // "onupdate" every frame.
    static void ValueTo(GameObject* go, const TweenArgs& args);
    // "scale" or "x"/"y"/"z" (an axis not given keeps its value).
    static void ScaleTo(GameObject* go, const TweenArgs& args);
    // Jumps to the given scale and animates back to the current one.
    static void ScaleFrom(GameObject* go, const TweenArgs& args);
    // "position" or "x"/"y"/"z", world space unless "islocal".
    static void MoveTo(GameObject* go, const TweenArgs& args);
    static void MoveFrom(GameObject* go, const TweenArgs& args);
    // "amount" or "x"/"y"/"z": swings the scale by that much and back.
    static void PunchScale(GameObject* go, const TweenArgs& args);

    // Ends every animation on the object, leaving it where it is.
    static void Stop(GameObject* go);
    static void StopByName(GameObject* go, std::string_view name);
    static void StopByName(std::string_view name);
    static int Count(GameObject* go);
};

}  // namespace gw
