#pragma once

#include <glm/vec3.hpp>

#include "engine/core/Core.h"
#include "engine/tween/Ease.h"

// Grows the element from nothing when it appears, or only the first time.
class ScaleTweenAnim : public gw::Behaviour {
    GW_COMPONENT(ScaleTweenAnim, gw::Behaviour)
public:
    float AnimTime = 0.5f;
    float AnimDelay = 0;
    glm::vec3 DefaultScaleValue{1};
    gw::EaseType tweenType = gw::EaseType::spring;
    bool IsAnimOncePerSceneActive = false;
    int Animcount = 0;

    void OnEnable() override;
};
