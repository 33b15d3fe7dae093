#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace gw {

// A ball joint with a cone of swing and a twist range, in degrees; twist is
// about the X axis of the frames.
struct JointSetup {
    glm::vec3 anchorInA{0}, anchorInB{0};
    glm::quat frameInA{1, 0, 0, 0}, frameInB{1, 0, 0, 0};
    float swing1 = 30, swing2 = 30, twist = 20;
};

}  // namespace gw
