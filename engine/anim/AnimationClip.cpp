/*
 * Samples keyframe tracks and prepares clips for playback. The two sample methods share one
 * template that finds the keys around a time and blends them, slerp-like for rotations and linear
 * for positions. The binary search needs keys sorted by time, which is what finish() establishes
 * for hand-made clips.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>

namespace gw {

namespace {

// Index of the key at or before `time` and the blend towards the next one.
template <class Key>
void locate(const std::vector<Key>& keys, float time, size_t& i, float& f, ClipInterpolation interp) {
    if (time <= keys.front().time) {
        i = 0;
        f = 0;
        return;
    }
    if (time >= keys.back().time) {
        i = keys.size() - 1;
        f = 0;
        return;
    }
    // The early returns leave `time` strictly between the first and last key, so the search can
    // hit neither end and keys[i + 1] exists.
    auto it = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Key& k) { return t < k.time; });
    i = size_t(it - keys.begin()) - 1;
    const float span = keys[i + 1].time - keys[i].time;
    f = span > 0 ? (time - keys[i].time) / span : 0;
    // Eases in and out: a quarter of the way, 0.25, becomes 0.0625 * 2.5 = 0.156.
    if (interp == ClipInterpolation::Smooth) f = f * f * (3 - 2 * f);
}

template <class Key, class V, class Blend>
bool sampleKeys(const std::vector<Key>& keys, float time, ClipInterpolation interp, V& out, Blend blend) {
    if (keys.empty()) return false;
    size_t i;
    float f;
    locate(keys, time, i, f, interp);
    out = f > 0 ? blend(keys[i].value, keys[i + 1].value, f) : keys[i].value;
    return true;
}

template <class Key>
void sortKeys(std::vector<Key>& keys) {
    std::stable_sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
}

}  // namespace

bool AnimationClip::sampleRotation(const Track& t, float time, glm::quat& out) const {
    return sampleKeys(t.rotations, time, interpolation, out, blendRotation);
}

bool AnimationClip::samplePosition(const Track& t, float time, glm::vec3& out) const {
    return sampleKeys(t.positions, time, interpolation, out, [](const glm::vec3& a, const glm::vec3& b, float f) { return glm::mix(a, b, f); });
}

void AnimationClip::finish() {
    float last = 0;
    for (auto& t : tracks) {
        sortKeys(t.rotations);
        sortKeys(t.positions);
        if (!t.rotations.empty()) last = std::max(last, t.rotations.back().time);
        if (!t.positions.empty()) last = std::max(last, t.positions.back().time);
    }
    sortKeys(events);
    // The floor of a millisecond keeps the length above zero for code that divides by it.
    length = std::max({length, last, 1e-3f});
}

}  // namespace gw
