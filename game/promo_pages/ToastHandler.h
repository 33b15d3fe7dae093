#pragma once

#include <string_view>

#include "engine/core/Core.h"

namespace gw {
class CanvasGroup;
class Text;
}  // namespace gw

// The kit's one-line message. Every toast restarts the toast object, so a
// second one replaces the first and fades in afresh. The object stays
// active between toasts (see-through), which keeps `Instance` set from the
// start.
class ToastHandler : public gw::Behaviour {
    GW_COMPONENT(ToastHandler, gw::Behaviour)
public:
    static inline gw::Ref<ToastHandler> Instance;

    gw::Ref<gw::Text> ToastTxt;
    // The appearance, on the real clock so a paused game shows its toasts too.
    gw::Ref<gw::CanvasGroup> Fade;
    float FadeInSeconds = 0.25f;
    float ShowSeconds = 2.f;
    float FadeOutSeconds = 0.5f;

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

    void ShowToast(std::string_view msg);

private:
    gw::Routine appear();
    gw::Routine fade(float from, float to, float seconds);
    void alpha(float value);
};
