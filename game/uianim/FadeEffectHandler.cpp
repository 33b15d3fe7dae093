/*
 * Restarts an opacity tween on each enabling; the tween writes to the image through
 * OnUpdateProcess.
 */
#include "game/uianim/FadeEffectHandler.h"

#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"

void FadeEffectHandler::OnEnable() {
    gw::Tween::Stop(gameObject());
    const float from = _fademode == eFADE_MODE::FadeIn ? 0.f : 1.f;
    // Applied at once, so the image doesn't show its old opacity while the tween waits out
    // fadeDelay.
    OnUpdateProcess(from);
    // Both modes end at fadeAmount, so fadeOut needs it set below its default of 1.
    gw::Tween::ValueTo(gameObject(), gw::Tween::Hash("from", from, "to", fadeAmount, "time", fadeTime, "delay", fadeDelay, "onupdate",
                                                     "OnUpdateProcess", "easetype", gw::EaseType::linear, "onupdatetarget", this,
                                                     "islocal", true));
}

void FadeEffectHandler::OnUpdateProcess(float value) {
    gw::Image* img = GetComponent<gw::Image>();
    if (!img) {
        if (!reported_) gw::Log::errorf("'{}' fades its image but has none", gameObject()->name);
        reported_ = true;
        return;
    }
    img->color.a = value;
}
