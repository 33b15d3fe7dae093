#pragma once

#include <glm/vec3.hpp>

#include "engine/core/Core.h"
#include "engine/tween/Ease.h"

// Brings the element in from one side each time it appears.
class MoveTweenAnim : public gw::Behaviour {
    GW_COMPONENT(MoveTweenAnim, gw::Behaviour)
public:
    enum class eMOVE_MODE { Up = 0, Down = 1, Left = 2, Right = 3 };

    eMOVE_MODE _moveMode = eMOVE_MODE::Up;
    float moveTime = 0.5f;
    float moveDelay = 0;
    float defaultValue = 1000;
    glm::vec3 _InitialPosition{0};
    gw::EaseType tweenType = gw::EaseType::spring;

    void OnEnable() override;

private:
    // Recorded once; (0, 0, 0) is a place an element may rightly rest at.
    bool recorded_ = false;
};
