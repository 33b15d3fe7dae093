#include "game/uianim/ButtonHighLightScript.h"

#include "engine/tween/Tween.h"

void ButtonHighLightScript::OnEnable() {
    if (run_) StopCoroutine(run_);
    run_ = StartCoroutine(pulseAfterDelay());
}

void ButtonHighLightScript::OnDisable() {
    // Tweens run on while the object is off; a pulse left going would hold the
    // scale off 1 and keep the next enabling from pulsing.
    if (!pulsing_) return;
    pulsing_ = false;
    gw::Tween::Stop(gameObject());
    transform().localScale(glm::vec3(1));
}

gw::Routine ButtonHighLightScript::pulseAfterDelay() {
    co_await gw::WaitForSeconds{delayTime};
    run_ = 0;
    if (transform().localScale() != glm::vec3(1)) co_return;
    pulsing_ = true;
    gw::Tween::PunchScale(gameObject(), gw::Tween::Hash("amount", glm::vec3(changeAmount), "time", 2 * totalTime, "islocal", true,
                                                        "looptype", gw::LoopType::loop));
}
