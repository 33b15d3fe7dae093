/*
 * Builds a skeleton of nested game objects for animation tests and measures how far apart two
 * rotations are. Joint offsets are local, so heights add up along a chain: hips 1.0, spine 1.15,
 * chest 1.35, neck 1.6, head 1.7. The rig sets positions only and gives no joint a rotation.
 */
#pragma once

#include <glm/gtc/quaternion.hpp>

#include "engine/anim/HumanBone.h"
#include "engine/core/GameObject.h"

namespace gw::test {

// A stick figure with the 17 humanoid joints, arms hanging down; one unit of
// height is about a metre.
inline GameObject* buildRig(const char* name = "Rig") {
    GameObject* root = GameObject::Create(name);
    auto bone = [](HumanBone b, GameObject* parent, glm::vec3 offset) {
        GameObject* go = GameObject::Create(std::string(boneName(b)), parent);
        go->transform().localPosition(offset);
        return go;
    };
    GameObject* hips = bone(HumanBone::Hips, root, {0, 1, 0});
    GameObject* spine = bone(HumanBone::Spine, hips, {0, 0.15f, 0});
    GameObject* chest = bone(HumanBone::Chest, spine, {0, 0.2f, 0});
    GameObject* neck = bone(HumanBone::Neck, chest, {0, 0.25f, 0});
    bone(HumanBone::Head, neck, {0, 0.1f, 0});
    GameObject* lu = bone(HumanBone::LeftUpperArm, chest, {-0.2f, 0.2f, 0});
    GameObject* ll = bone(HumanBone::LeftLowerArm, lu, {0, -0.3f, 0});
    bone(HumanBone::LeftHand, ll, {0, -0.25f, 0});
    GameObject* ru = bone(HumanBone::RightUpperArm, chest, {0.2f, 0.2f, 0});
    GameObject* rl = bone(HumanBone::RightLowerArm, ru, {0, -0.3f, 0});
    bone(HumanBone::RightHand, rl, {0, -0.25f, 0});
    GameObject* lul = bone(HumanBone::LeftUpperLeg, hips, {-0.1f, 0, 0});
    GameObject* lll = bone(HumanBone::LeftLowerLeg, lul, {0, -0.45f, 0});
    bone(HumanBone::LeftFoot, lll, {0, -0.45f, 0});
    GameObject* rul = bone(HumanBone::RightUpperLeg, hips, {0.1f, 0, 0});
    GameObject* rll = bone(HumanBone::RightLowerLeg, rul, {0, -0.45f, 0});
    bone(HumanBone::RightFoot, rll, {0, -0.45f, 0});
    return root;
}

inline float angleDegrees(const glm::quat& a, const glm::quat& b) {
    // q and -q are the same rotation, so abs takes the shorter way and keeps the result within 0
    // to 180. Rounding can push the dot above 1, where acos gives NaN, hence the min. A quarter
    // turn against no turn: dot 0.7071, acos 45 degrees, doubled 90.
    const float d = std::min(1.f, std::abs(glm::dot(glm::normalize(a), glm::normalize(b))));
    return glm::degrees(2.f * std::acos(d));
}

}  // namespace gw::test
