#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Core.h"

namespace gw {
class Animator;
}

// The camera's visible recoil and walking bob. The rig's animator only holds
// the bools "IsFiring" and "Ismoving"; this reads them after the updates and
// moves the camera a little off its place, easing back when they clear. It
// takes back last frame's offset before adding this frame's, so the rig may
// move the camera freely in between.
class CameraKick : public gw::Behaviour {
    GW_COMPONENT(CameraKick, gw::Behaviour)
public:
    gw::Ref<gw::Animator> rigAnim;
    float kickInterval = 0.09f;  // seconds between kicks while firing
    float kickBack = 0.02f;      // metres along the view, per kick
    float kickPitch = 0.6f;      // degrees up, per kick
    float kickSpread = 0.35f;    // degrees of random yaw and roll, per kick
    float kickSettle = 14;       // per second: how fast a kick dies away
    float bobRate = 1.7f;        // steps per second while moving zoomed
    float bobHeight = 0.006f;    // metres
    float bobSide = 0.004f;      // metres
    float bobEase = 4;           // per second: how fast the bob fades in and out

    void LateUpdate() override;
    void OnDisable() override;

    // This frame's displacement from where the rig put the camera, in the
    // camera's own frame.
    glm::vec3 offset() const { return applied_; }
    glm::quat turn() const { return appliedTurn_; }

private:
    void apply(const glm::vec3& offset, const glm::quat& turn);

    glm::vec3 kick_{0};       // position part of the recoil, decaying
    glm::vec3 kickAngles_{0}; // degrees, decaying
    float untilKick_ = 0;
    float bobPhase_ = 0, bobWeight_ = 0;
    glm::vec3 applied_{0}, appliedShift_{0};
    glm::quat appliedTurn_{1, 0, 0, 0};
};
