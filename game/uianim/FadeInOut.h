#pragma once

#include "engine/core/Core.h"

namespace gw {
class Image;
}

// The full-screen dip to black the character page hides its swap behind:
// darken in 0.25 s, hold 0.15 s, clear in 0.25 s.
class FadeInOut : public gw::Behaviour {
    GW_COMPONENT(FadeInOut, gw::Behaviour)
public:
    static inline gw::Ref<FadeInOut> _instance;
    gw::Ref<gw::Image> FadeImage;

    void Awake() override;
    void OnDestroy() override;

    void Call_Fade(float delay);
    // Called by the tweening library, by name.
    void OnFadeComplete();
    void SpriteFade(float val);

    static void Operations(gw::OperationList<FadeInOut>& ops) {
        ops("Call_Fade", &FadeInOut::Call_Fade)("OnFadeComplete", &FadeInOut::OnFadeComplete)("SpriteFade", &FadeInOut::SpriteFade);
    }

private:
    gw::Routine fadeAfter(float delay);
    float alpha() const;
};
