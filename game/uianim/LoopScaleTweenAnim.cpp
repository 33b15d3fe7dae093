#include "game/uianim/LoopScaleTweenAnim.h"

#include "engine/tween/Tween.h"

void LoopScaleTweenAnim::OnEnable() {
    CancelInvoke("StartAnim");
    // The last run's loop would go on scaling through the delay.
    gw::Tween::Stop(gameObject());
    transform().localScale(glm::vec3(1));
    Invoke("StartAnim", _delay);
}

void LoopScaleTweenAnim::OnDisable() {
    // Timed calls outlive the enabling; nothing should start on a hidden element.
    CancelInvoke("StartAnim");
}

void LoopScaleTweenAnim::StartAnim() {
    gw::Tween::Stop(gameObject());
    transform().localScale(glm::vec3(1));
    gw::Tween::ScaleTo(gameObject(),
                       gw::Tween::Hash("x", _xx, "y", _yy, "time", _time, "easetype", _easetype, "looptype", _looptype));
}
