#include "engine/anim/AnimationSystem.h"

#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/core/Time.h"

namespace gw {

void AnimationSystem::animate(float dt) {
    const float unscaled = Time::unscaledDeltaTime();
    Animator::live().forEach([&](Animator& a) { a.step(a.updateMode == AnimatorUpdateMode::UnscaledTime ? unscaled : dt); });
    Animation::live().forEach([&](Animation& a) { a.step(dt); });
}

}  // namespace gw
