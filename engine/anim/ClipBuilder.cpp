/*
 * Builds an animation clip in code by appending keys and events to a clip made in the constructor.
 * Every rotate and move overload ends in track(), which finds or adds the track of a target, so
 * calls for one target share a track. build() calls finish() and hands out that same clip, not a
 * copy, so further calls on the builder still change it.
 */
#include "engine/anim/ClipBuilder.h"

#include "engine/core/Transform.h"

namespace gw {

ClipBuilder::ClipBuilder(std::string name, float length) : clip_(std::make_shared<AnimationClip>()) {
    clip_->name = std::move(name);
    clip_->length = length;
}

ClipBuilder& ClipBuilder::loop(bool on) {
    clip_->loop = on;
    return *this;
}

ClipBuilder& ClipBuilder::smooth(bool on) {
    clip_->interpolation = on ? ClipInterpolation::Smooth : ClipInterpolation::Linear;
    return *this;
}

AnimationClip::Track& ClipBuilder::track(std::string_view target) {
    for (auto& t : clip_->tracks)
        if (t.target == target) return t;
    clip_->tracks.push_back({std::string(target), {}, {}});
    // Valid until another track is added; callers append their key at once.
    return clip_->tracks.back();
}

ClipBuilder& ClipBuilder::rotate(std::string_view target, float time, const glm::quat& q) {
    // Keys are stored at unit length, whatever the length of the quaternion passed in.
    track(target).rotations.push_back({time, glm::normalize(q)});
    return *this;
}

ClipBuilder& ClipBuilder::rotate(std::string_view target, float time, const glm::vec3& eulerDegrees) {
    return rotate(target, time, Transform::Euler(eulerDegrees));
}

ClipBuilder& ClipBuilder::rotate(HumanBone bone, float time, const glm::vec3& eulerDegrees) {
    return rotate(boneName(bone), time, eulerDegrees);
}

ClipBuilder& ClipBuilder::move(std::string_view target, float time, const glm::vec3& position) {
    track(target).positions.push_back({time, position});
    return *this;
}

ClipBuilder& ClipBuilder::move(HumanBone bone, float time, const glm::vec3& position) {
    return move(boneName(bone), time, position);
}

ClipBuilder& ClipBuilder::event(float time, std::string functionName, const Arg& arg) {
    clip_->events.push_back({time, std::move(functionName), arg});
    return *this;
}

ClipBuilder& ClipBuilder::closeLoop() {
    clip_->finish();
    const float end = clip_->length;
    for (auto& t : clip_->tracks) {
        // In a 1 s clip with first and last keys at 0 and 0.5, the value at 0 is repeated at 1. A
        // track that already has a key at the end keeps it.
        if (!t.rotations.empty() && t.rotations.back().time < end) t.rotations.push_back({end, t.rotations.front().value});
        if (!t.positions.empty() && t.positions.back().time < end) t.positions.push_back({end, t.positions.front().value});
    }
    return *this;
}

AnimationClipPtr ClipBuilder::build() {
    clip_->finish();
    return clip_;
}

}  // namespace gw
