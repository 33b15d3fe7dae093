/*
 * Advances the registered animators first, then the clip players. An animator in UnscaledTime mode
 * gets Time::unscaledDeltaTime() in place of `dt`; adopt() files a component by its dynamic type
 * and ignores other kinds.
 */
#include "engine/anim/AnimationSystem.h"

#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/core/Time.h"

namespace gw {

void AnimationSystem::animate(float dt) {
    const float unscaled = Time::unscaledDeltaTime();
    animators_.forEach([&](Animator& a) { a.step(a.updateMode == AnimatorUpdateMode::UnscaledTime ? unscaled : dt); });
    animations_.forEach([&](Animation& a) { a.step(dt); });
}

void AnimationSystem::adopt(Component& c) {
    if (auto* a = dynamic_cast<Animator*>(&c)) animators_.add(a);
    else if (auto* a = dynamic_cast<Animation*>(&c)) animations_.add(a);
}

}  // namespace gw
