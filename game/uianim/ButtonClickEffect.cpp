/*
 * Queues two scale tweens on each press, one down and one back.
 */
#include "game/uianim/ButtonClickEffect.h"

#include "engine/tween/Tween.h"

namespace {
constexpr float kDipTime = 0.1f;
}

void ButtonClickEffect::OnEnable() {
    // A target assigned beforehand is kept; otherwise the component scales its own object.
    if (!_obj) _obj = gw::Ref<gw::GameObject>(gameObject());
}

void ButtonClickEffect::OnPointerDown(gw::PointerEventData&) {
    if (gw::GameObject* go = _obj.get()) Dip(go, kDipTime);
}

void ButtonClickEffect::Dip(gw::GameObject* go, float returnTime) {
    gw::Tween::ScaleTo(go, gw::Tween::Hash("scale", glm::vec3(0.9f), "time", kDipTime, "delay", 0, "easetype", gw::EaseType::linear));
    // The delay equals the dip's duration, so the return begins at 0.1 s, just as the dip ends.
    gw::Tween::ScaleTo(go, gw::Tween::Hash("scale", glm::vec3(1), "time", returnTime, "delay", kDipTime, "easetype",
                                           gw::EaseType::easeOutBounce));
}
