/*
 * Fades an image to opaque and back with two chained tweens. Call_Fade waits in a coroutine, the
 * first tween darkens, and its completion starts the second, which clears. With a delay of 1 s, it
 * is dark at 1.25 s, starts clearing at 1.4 s and is clear at 1.65 s.
 */
#include "game/uianim/FadeInOut.h"

#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"

namespace {
constexpr float kFadeTime = 0.25f;
constexpr float kHold = 0.15f;
}  // namespace

void FadeInOut::Awake() { _instance = gw::Ref<FadeInOut>(this); }

void FadeInOut::OnDestroy() {
    if (_instance.get() == this) _instance = {};
}

float FadeInOut::alpha() const {
    const gw::Image* img = FadeImage.get();
    return img ? img->color.a : 0.f;
}

void FadeInOut::Call_Fade(float delay) {
    if (!FadeImage) {
        gw::Log::errorf("'{}' has no fade image to fade", gameObject()->name);
        return;
    }
    StartCoroutine(fadeAfter(delay));
}

gw::Routine FadeInOut::fadeAfter(float delay) {
    co_await gw::WaitForSeconds{delay};
    // Looked up again because the image can go away during the wait.
    gw::Image* img = FadeImage.get();
    if (!img) co_return;
    // Starting from the current opacity avoids a jump when the image is already partly dark.
    gw::Tween::ValueTo(img->gameObject(), gw::Tween::Hash("from", alpha(), "to", 1, "Time", kFadeTime, "easetype", gw::EaseType::linear,
                                                          "OnUpdate", "SpriteFade", "OnComplete", "OnFadeComplete", "OnCompleteTarget",
                                                          this, "onupdatetarget", this));
}

void FadeInOut::OnFadeComplete() {
    gw::Image* img = FadeImage.get();
    if (!img) return;
    gw::Tween::ValueTo(img->gameObject(), gw::Tween::Hash("from", alpha(), "to", 0, "Time", kFadeTime, "delay", kHold, "easetype",
                                                          gw::EaseType::linear, "OnUpdate", "SpriteFade", "onupdatetarget", this));
}

void FadeInOut::SpriteFade(float val) {
    if (gw::Image* img = FadeImage.get()) img->color.a = val;
}
