#pragma once

#include <memory>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Method.h"

namespace gw {

// A named operation a clip calls on its object (SendMessage) when playback
// passes `time` seconds into the clip.
struct AnimationEvent {
    float time = 0;
    std::string functionName;
    gw::Arg Arg;
};

enum class ClipInterpolation { Linear, Smooth };

// Slerp, taking the cheap normalised lerp where the two are close enough that
// nobody could tell (most neighbouring keys and blends of a pose).
inline glm::quat blendRotation(const glm::quat& a, glm::quat b, float t) {
    float d = glm::dot(a, b);
    if (d < 0) {
        b = -b;
        d = -d;
    }
    if (d > 0.95f) return glm::normalize(a * (1 - t) + b * t);
    return glm::slerp(a, b, t);
}

// Keyframed rotations and positions of named joints over time.
//
// Under an Animator a track's target is a bone name, its rotations are
// relative to the rig's rest pose and its positions are offsets from the rest
// position (the hips curve). Under the plain Animation player a target is a
// path below the player's object ("" for the object itself) and values are
// absolute local rotations and positions.
class AnimationClip {
public:
    struct RotationKey {
        float time;
        glm::quat value;
    };
    struct PositionKey {
        float time;
        glm::vec3 value;
    };
    struct Track {
        std::string target;
        std::vector<RotationKey> rotations;  // sorted by time
        std::vector<PositionKey> positions;  // sorted by time
    };

    std::string name;
    float length = 1;
    bool loop = false;
    ClipInterpolation interpolation = ClipInterpolation::Linear;
    std::vector<Track> tracks;
    std::vector<AnimationEvent> events;  // sorted by time

    // Values at `time` seconds (clamped to the clip); false when the track has
    // no keys of that kind.
    bool sampleRotation(const Track& t, float time, glm::quat& out) const;
    bool samplePosition(const Track& t, float time, glm::vec3& out) const;

    // Sorts keys and events and stretches the length to the last key, so
    // hand-made clips behave like built ones.
    void finish();
};
using AnimationClipPtr = std::shared_ptr<AnimationClip>;

}  // namespace gw
