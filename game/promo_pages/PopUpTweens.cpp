/*
 * Plays the entrance of a panel or button, and does nothing when the reference is empty. Both
 * methods stop the running tween, restore the resting state and then start a From tween, which
 * ends at the state it finds.
 */
#include "game/promo_pages/PopUpTweens.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"

void PopUpTweens::SlideIn(const gw::Ref<gw::GameObject>& popUp) {
    gw::GameObject* p = popUp.get();
    if (!p) return;
    gw::Tween::Stop(p);
    // Without this reset, a panel stopped halfway at y = 400 would take that as its resting place.
    p->transform().localPosition({0, 0, 0});
    gw::Tween::MoveFrom(p, gw::Tween::Hash("y", kSlideFrom, "islocal", true, "time", kSlideSeconds, "easetype", gw::EaseType::spring,
                                           "ignoretimescale", true));
}

void PopUpTweens::GrowIn(const gw::Ref<gw::GameObject>& button, float delay) {
    gw::GameObject* b = button.get();
    if (!b) return;
    gw::Tween::Stop(b);
    b->transform().localScale({1, 1, 1});
    gw::Tween::ScaleFrom(b, gw::Tween::Hash("x", 0, "y", 0, "time", kGrowSeconds, "delay", delay, "easetype", gw::EaseType::spring,
                                            "ignoretimescale", true));
}
