#pragma once

#include "engine/core/Core.h"

// Fades the element's image in or out each time it appears.
class FadeEffectHandler : public gw::Behaviour {
    GW_COMPONENT(FadeEffectHandler, gw::Behaviour)
public:
    enum class eFADE_MODE { FadeIn = 0, fadeOut = 1 };

    eFADE_MODE _fademode = eFADE_MODE::FadeIn;
    float fadeAmount = 1;
    float fadeTime = 0.5f;
    float fadeDelay = 0;

    void OnEnable() override;
    // Called by the tweening library, by name.
    void OnUpdateProcess(float value);

    static void Operations(gw::OperationList<FadeEffectHandler>& ops) { ops("OnUpdateProcess", &FadeEffectHandler::OnUpdateProcess); }

private:
    bool reported_ = false;
};
