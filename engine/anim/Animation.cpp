#include "engine/anim/Animation.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace gw {

float AnimationState::normalizedTime() const {
    const float len = length();
    return len > 0 ? time / len : 0.f;
}

void AnimationState::normalizedTime(float t) { time = t * length(); }

LiveSet<Animation>& Animation::live() {
    static LiveSet<Animation> set;
    return set;
}

void Animation::Awake() { ensureDefault(); }

void Animation::OnEnable() {
    live().add(this);
    if (playAutomatically && clip) Play();
}

void Animation::OnDisable() { live().remove(this); }

void Animation::ensureDefault() {
    if (clip && !GetState(clip->name)) AddClip(clip, clip->name);
}

void Animation::AddClip(AnimationClipPtr c, std::string name) {
    if (!c) {
        Log::errorf("Animation on '{}': no clip to add as '{}'", gameObject() ? gameObject()->name : "?", name);
        return;
    }
    if (AnimationState* s = GetState(name)) {
        s->clip = std::move(c);
        return;
    }
    AnimationState s;
    s.name = std::move(name);
    s.wrapMode = c->loop ? WrapMode::Loop : wrapMode;
    s.clip = std::move(c);
    states_.push_back(std::move(s));
}

AnimationState* Animation::GetState(std::string_view name) {
    for (auto& s : states_)
        if (s.name == name) return &s;
    return nullptr;
}

AnimationState& Animation::operator[](std::string_view name) {
    ensureDefault();
    if (AnimationState* s = GetState(name)) return *s;
    Log::errorf("Animation on '{}': no clip named '{}'", gameObject() ? gameObject()->name : "?", name);
    spare_ = {};
    return spare_;
}

bool Animation::Play() {
    ensureDefault();
    if (!clip) {
        Log::errorf("Animation on '{}': no default clip to play", gameObject() ? gameObject()->name : "?");
        return false;
    }
    return Play(clip->name);
}

bool Animation::Play(std::string_view name) {
    ensureDefault();
    AnimationState* target = GetState(name);
    if (!target) {
        Log::errorf("Animation on '{}': no clip named '{}'", gameObject() ? gameObject()->name : "?", name);
        return false;
    }
    // One clip at a time: playing one stops the others where they are.
    for (auto& s : states_)
        if (&s != target) s.enabled = false;
    target->enabled = true;
    return true;
}

void Animation::Rewind() {
    for (auto& s : states_) s.time = 0;
}

void Animation::Rewind(std::string_view name) {
    if (AnimationState* s = GetState(name)) s->time = 0;
}

void Animation::Stop() {
    for (auto& s : states_) {
        s.enabled = false;
        s.time = 0;
    }
}

void Animation::Stop(std::string_view name) {
    if (AnimationState* s = GetState(name)) {
        s->enabled = false;
        s->time = 0;
    }
}

bool Animation::isPlaying() const {
    return std::any_of(states_.begin(), states_.end(), [](const AnimationState& s) { return s.enabled; });
}

bool Animation::IsPlaying(std::string_view name) const {
    for (const auto& s : states_)
        if (s.name == name) return s.enabled;
    return false;
}

void Animation::apply(const AnimationState& s) {
    if (!s.clip) return;
    const AnimationClip& c = *s.clip;
    const float t = std::clamp(s.time, 0.f, c.length);
    for (const auto& track : c.tracks) {
        Transform* target = track.target.empty() ? &transform() : transform().Find(track.target);
        if (!target) continue;
        glm::quat q;
        glm::vec3 p;
        if (c.sampleRotation(track, t, q)) target->localRotation(q);
        if (c.samplePosition(track, t, p)) target->localPosition(p);
    }
}

void Animation::Sample() {
    for (const auto& s : states_)
        if (s.enabled) apply(s);
}

void Animation::step(float dt) {
    for (auto& s : states_) {
        if (!s.enabled || !s.clip) continue;
        const float len = std::max(s.clip->length, 1e-3f);
        s.time += dt * s.speed;
        switch (s.wrapMode) {
            case WrapMode::Loop:
                s.time -= std::floor(s.time / len) * len;
                apply(s);
                break;
            case WrapMode::ClampForever:
                s.time = std::clamp(s.time, 0.f, len);
                apply(s);
                break;
            case WrapMode::Once:
                if (s.time >= len || s.time <= 0) {
                    // The pose stays at the end it reached; the state rewinds.
                    s.time = s.time >= len ? len : 0;
                    apply(s);
                    s.enabled = false;
                    s.time = 0;
                } else {
                    apply(s);
                }
                break;
        }
    }
}

}  // namespace gw
