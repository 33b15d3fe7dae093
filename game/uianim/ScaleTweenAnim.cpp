/*
 * Grows the element from zero width and height up to `DefaultScaleValue` on enabling; with
 * `IsAnimOncePerSceneActive` set, later enablings leave it alone.
 */
#include "game/uianim/ScaleTweenAnim.h"

#include "engine/tween/Tween.h"

void ScaleTweenAnim::OnEnable() {
    if (IsAnimOncePerSceneActive && Animcount > 0) return;
    gw::Tween::Stop(gameObject());
    transform().localScale(DefaultScaleValue);
    gw::Tween::ScaleFrom(gameObject(),
                         gw::Tween::Hash("x", 0, "y", 0, "time", AnimTime, "delay", AnimDelay, "islocal", true, "easetype", tweenType));
    ++Animcount;
}
