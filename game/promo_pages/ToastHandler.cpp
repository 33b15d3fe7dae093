/*
 * Runs a toast as a coroutine started on enabling: fade in, wait, fade out.
 */
#include "game/promo_pages/ToastHandler.h"

#include <algorithm>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"

void ToastHandler::Awake() {
    Instance = this;
    alpha(0);
}

void ToastHandler::OnDestroy() {
    if (Instance.get() == this) Instance = {};
}

void ToastHandler::OnEnable() {
    const gw::Text* t = ToastTxt.get();
    // With no text there is nothing to show, so the object can be enabled and stay see-through.
    if (t && !t->text.empty()) StartCoroutine(appear());
}

void ToastHandler::ShowToast(std::string_view msg) {
    // The text goes in before the restart because OnEnable reads it to decide whether to appear.
    if (gw::Text* t = ToastTxt.get()) t->text = msg;
    gameObject()->SetActive(false);
    gameObject()->SetActive(true);
}

void ToastHandler::alpha(float value) {
    if (gw::CanvasGroup* g = Fade.get()) g->alpha = value;
}

gw::Routine ToastHandler::fade(float from, float to, float seconds) {
    const float start = gw::Time::realtimeSinceStartup();
    // A duration of 0 takes one frame and never divides by zero.
    for (float t = 0; t < 1; t = seconds > 0 ? (gw::Time::realtimeSinceStartup() - start) / seconds : 1) {
        alpha(from + (to - from) * t);
        co_await gw::NextFrame{};
    }
    alpha(to);
}

gw::Routine ToastHandler::appear() {
    co_await fade(0, 1, FadeInSeconds);
    co_await gw::WaitForSecondsRealtime{ShowSeconds};
    co_await fade(1, 0, FadeOutSeconds);
}
