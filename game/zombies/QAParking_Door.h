#pragma once

#include <string>

#include "engine/core/Core.h"

namespace gw {
class Animation;
struct AnimationState;
}

// A door that opens while the player stands in its trigger and closes from
// wherever it got to when the player leaves.
class QAParking_Door : public gw::Behaviour {
    GW_COMPONENT(QAParking_Door, gw::Behaviour)
public:
    gw::Ref<gw::Animation> anim;
    float AnimSpeed = 1;
    std::string _animName;

    void Start() override;
    void OnTriggerEnter(gw::Collider& other) override;
    void OnTriggerExit(gw::Collider& other) override;

private:
    gw::AnimationState* Clip();
};
