#pragma once

#include <array>
#include <string_view>

namespace gw {

// The joints of every humanoid rig, named as the rig's objects are named.
// Clips rotate these joints relative to the rig's rest pose.
enum class HumanBone {
    Hips, Spine, Chest, Neck, Head,
    LeftUpperArm, LeftLowerArm, LeftHand,
    RightUpperArm, RightLowerArm, RightHand,
    LeftUpperLeg, LeftLowerLeg, LeftFoot,
    RightUpperLeg, RightLowerLeg, RightFoot,
    Count
};

inline constexpr std::array<std::string_view, size_t(HumanBone::Count)> kHumanBoneNames = {
    "Hips", "Spine", "Chest", "Neck", "Head",
    "LeftUpperArm", "LeftLowerArm", "LeftHand",
    "RightUpperArm", "RightLowerArm", "RightHand",
    "LeftUpperLeg", "LeftLowerLeg", "LeftFoot",
    "RightUpperLeg", "RightLowerLeg", "RightFoot",
};

inline std::string_view boneName(HumanBone b) { return kHumanBoneNames[size_t(b)]; }

}  // namespace gw
