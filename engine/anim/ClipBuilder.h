#pragma once

#include <string>
#include <string_view>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/HumanBone.h"

namespace gw {

// Authors clips in code: keys by bone (or path) in Euler degrees, Z-X-Y as
// the transforms take them.
//
//   auto walk = ClipBuilder("Walk", 1.0f).loop()
//       .rotate(HumanBone::LeftUpperLeg, 0.0f, {-25, 0, 0})
//       .rotate(HumanBone::LeftUpperLeg, 0.5f, {25, 0, 0})
//       .event(0.5f, "Footstep").build();
class ClipBuilder {
public:
    ClipBuilder(std::string name, float length);

    ClipBuilder& loop(bool on = true);
    ClipBuilder& smooth(bool on = true);
    ClipBuilder& rotate(std::string_view target, float time, const glm::vec3& eulerDegrees);
    ClipBuilder& rotate(HumanBone bone, float time, const glm::vec3& eulerDegrees);
    ClipBuilder& rotate(std::string_view target, float time, const glm::quat& q);
    ClipBuilder& move(std::string_view target, float time, const glm::vec3& position);
    ClipBuilder& move(HumanBone bone, float time, const glm::vec3& position);
    ClipBuilder& event(float time, std::string functionName, const Arg& arg = {});
    // A looping clip's last key copies its first so the loop is seamless.
    ClipBuilder& closeLoop();

    AnimationClipPtr build();

private:
    AnimationClip::Track& track(std::string_view target);
    AnimationClipPtr clip_;
};

}  // namespace gw
