/*
 * Adds recoil and a walking bob to the camera's pose. LateUpdate fades the stored kick, adds new
 * ones while firing, mixes in the bob and hands the sum to apply, which swaps the last offset for
 * this one. OnDisable applies a zero offset, leaving the camera where the rig has it.
 */
#include "game/player/CameraKick.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/Random.h"

namespace {
constexpr float kTau = 6.2831853f;
}

void CameraKick::LateUpdate() {
    const float dt = gw::Time::deltaTime();
    if (dt <= 0) return;  // paused: hold the pose
    const gw::Animator* anim = rigAnim.get();
    const bool firing = anim && anim->GetBool("IsFiring");
    const bool moving = anim && anim->GetBool("Ismoving");

    // Exponential decay fades alike at any frame rate: at 14 per second a kick halves in about
    // 0.05 seconds.
    const float settle = std::exp(-kickSettle * dt);
    kick_ *= settle;
    kickAngles_ *= settle;
    if (firing) {
        untilKick_ -= dt;
        if (untilKick_ <= 0) {
            // The overshoot carries over, so -0.01 makes the next wait 0.08 seconds. After a frame
            // too long for that, the wait restarts in full.
            untilKick_ += kickInterval;
            if (untilKick_ <= 0) untilKick_ = kickInterval;
            const float strength = gw::Random::Range(0.8f, 1.2f);
            kick_ += glm::vec3(gw::Random::Range(-0.2f, 0.2f) * kickBack, 0, -kickBack * strength);
            kickAngles_ += glm::vec3(-kickPitch * strength, gw::Random::Range(-kickSpread, kickSpread),
                                     gw::Random::Range(-kickSpread, kickSpread));
        }
    } else {
        untilKick_ = 0;  // the first shot of a burst kicks at once
    }

    const float ease = std::clamp(bobEase * dt, 0.f, 1.f);
    bobWeight_ += ((moving ? 1.f : 0.f) - bobWeight_) * ease;
    // Two steps make one full sine, so wrapping at 2 causes no jump.
    if (bobWeight_ > 1e-4f) bobPhase_ = std::fmod(bobPhase_ + bobRate * dt, 2.f);
    else bobPhase_ = 0;
    // Down on each step, swaying side to side once a stride.
    const float side = std::sin(kTau * 0.5f * bobPhase_);
    const float dip = std::abs(side);
    const glm::vec3 bob = bobWeight_ * glm::vec3(side * bobSide, -dip * bobHeight, 0);

    apply(kick_ + bob, gw::Transform::Euler(kickAngles_));
}

void CameraKick::OnDisable() {
    apply(glm::vec3(0), glm::quat(1, 0, 0, 0));
    kick_ = kickAngles_ = glm::vec3(0);
    bobWeight_ = bobPhase_ = untilKick_ = 0;
}

void CameraKick::apply(const glm::vec3& offset, const glm::quat& turn) {
    gw::Transform& t = transform();
    // Offsets are in the camera's own frame as the rig left it.
    const glm::quat base = t.localRotation() * glm::inverse(appliedTurn_);
    // Kept in the parent's frame, so the next call can subtract it even if the camera has turned.
    const glm::vec3 shift = base * offset;
    t.localPosition(t.localPosition() - appliedShift_ + shift);
    t.localRotation(base * turn);
    applied_ = offset;
    appliedShift_ = shift;
    appliedTurn_ = turn;
}
