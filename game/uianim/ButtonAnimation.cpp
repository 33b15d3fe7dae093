/*
 * Each press starts a scale punch, sized and timed by the fields.
 */
#include "game/uianim/ButtonAnimation.h"

#include "engine/tween/Tween.h"

void ButtonAnimation::OnPointerDown(gw::PointerEventData&) {
    gw::Tween::PunchScale(gameObject(), gw::Tween::Hash("x", valueX, "y", valueY, "time", timeValue, "IgnoreTimeScale", true));
}
