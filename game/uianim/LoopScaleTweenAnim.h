#pragma once

#include "engine/core/Core.h"
#include "engine/tween/Ease.h"

// A steady breathing of the element's scale, started a while after it appears.
class LoopScaleTweenAnim : public gw::Behaviour {
    GW_COMPONENT(LoopScaleTweenAnim, gw::Behaviour)
public:
    float _xx = 1.1f;
    float _yy = 1.1f;
    float _time = 0.5f;
    float _delay = 0;
    gw::EaseType _easetype = gw::EaseType::linear;
    gw::LoopType _looptype = gw::LoopType::pingPong;

    void OnEnable() override;
    void OnDisable() override;
    void StartAnim();

    static void Operations(gw::OperationList<LoopScaleTweenAnim>& ops) { ops("StartAnim", &LoopScaleTweenAnim::StartAnim); }
};
