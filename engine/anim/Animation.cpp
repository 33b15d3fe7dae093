/*
 * Plays named clips on an object's transform hierarchy, one at a time. Each clip has a state with
 * its own time, speed and wrap mode; playing only marks a state enabled, and each step advances
 * the enabled state, poses the transforms and then sends the clip events it passed. The component
 * registers with the animation system while it is enabled. The default clip gets its state on
 * first need, so playing or indexing works even before Awake.
 */
#include "engine/anim/Animation.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/AnimationSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace gw {

// Not limited to 0..1: a time of 3 on a clip of length 2 gives 1.5. A clip with no length gives 0
// and avoids the division.
float AnimationState::normalizedTime() const {
    const float len = length();
    return len > 0 ? time / len : 0.f;
}

void AnimationState::normalizedTime(float t) { time = t * length(); }

Animation::~Animation() {
    // The system may already be gone at shutdown, hence the check.
    if (auto* s = Engine::currentSystem<AnimationSystem>()) s->animations().remove(this);
}

void Animation::Awake() { ensureDefault(); }

void Animation::OnEnable() {
    if (auto* s = Engine::currentSystem<AnimationSystem>()) s->animations().add(this);
    if (playAutomatically && clip) Play();
}

void Animation::OnDisable() {
    // The states keep their time and enabled flag, so a clip that was running goes on from there
    // once the component is enabled again.
    if (auto* s = Engine::currentSystem<AnimationSystem>()) s->animations().remove(this);
}

void Animation::ensureDefault() {
    if (clip && !GetState(clip->name)) AddClip(clip, clip->name);
}

void Animation::AddClip(AnimationClipPtr c, std::string name) {
    if (!c) {
        Log::errorf("Animation on '{}': no clip to add as '{}'", gameObject() ? gameObject()->name : "?", name);
        return;
    }
    if (AnimationState* s = GetState(name)) {
        // A known name only swaps the clip; the state's time, wrap mode and enabled flag stay as
        // they were.
        s->clip = std::move(c);
        return;
    }
    AnimationState s;
    s.name = std::move(name);
    // A looping clip overrides the component's wrap mode. This must be read before c is moved from
    // below.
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
    // An unknown name yields a freshly reset spare state, so the caller's writes land there and
    // touch no real clip.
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
    // The time is left alone, so a clip halted by another resumes where it was. Call Rewind first
    // to start from the beginning.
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

void Animation::apply(const AnimationState& s) {
    if (!s.clip) return;
    const AnimationClip& c = *s.clip;
    // Poses stay within the clip even if a caller has set a time outside it.
    const float t = std::clamp(s.time, 0.f, c.length);
    for (const auto& track : c.tracks) {
        // An empty target is this object itself. A path that finds nothing is skipped and the
        // other tracks still apply.
        Transform* target = track.target.empty() ? &transform() : transform().Find(track.target);
        if (!target) continue;
        glm::quat q;
        glm::vec3 p;
        if (c.sampleRotation(track, t, q)) target->localRotation(q);
        if (c.samplePosition(track, t, p)) target->localPosition(p);
    }
}

// Poses from the current times without advancing them or sending events.
void Animation::Sample() {
    for (const auto& s : states_)
        if (s.enabled) apply(s);
}

void Animation::collectEvents(const AnimationClip& c, float from, float to) {
    // Forward playback fires (from, to], backward [to, from).
    for (const auto& e : c.events)
        if (from < to ? (e.time > from && e.time <= to) : (e.time >= to && e.time < from)) pending_.push_back(&e);
}

void Animation::step(float dt) {
    pending_.clear();
    for (auto& s : states_) {
        if (!s.enabled || !s.clip) continue;
        // Keeps the loop's division away from zero for an empty clip.
        const float len = std::max(s.clip->length, 1e-3f);
        const float from = s.time;
        s.time += dt * s.speed;
        switch (s.wrapMode) {
            case WrapMode::Loop: {
                // floor also wraps backward play: with length 2, a time of -0.2 becomes -0.2 + 2 =
                // 1.8.
                const float wrapped = s.time - std::floor(s.time / len) * len;
                if (s.time > len) {
                    collectEvents(*s.clip, from, len);
                    // Starts below zero so that an event at time 0 is included. With length 2,
                    // going from 1.9 to 2.2 fires (1.9, 2] and then (-1, 0.2].
                    collectEvents(*s.clip, -1, wrapped);
                } else if (s.time < 0) {
                    collectEvents(*s.clip, from, 0);
                    // The mirror case: starting beyond the end includes an event placed exactly at
                    // len.
                    collectEvents(*s.clip, len + 1, wrapped);
                } else {
                    collectEvents(*s.clip, from, s.time);
                }
                s.time = wrapped;
                apply(s);
                break;
            }
            case WrapMode::ClampForever:
                // The state stays enabled at the end and keeps applying its pose; with from equal
                // to the time, no event repeats.
                s.time = std::clamp(s.time, 0.f, len);
                collectEvents(*s.clip, from, s.time);
                apply(s);
                break;
            case WrapMode::Once:
                if (s.time >= len || s.time <= 0) {
                    // The pose stays at the end it reached; the state rewinds.
                    s.time = s.time >= len ? len : 0;
                    collectEvents(*s.clip, from, s.time);
                    apply(s);
                    s.enabled = false;
                    s.time = 0;
                } else {
                    collectEvents(*s.clip, from, s.time);
                    apply(s);
                }
                break;
        }
    }
    if (pending_.empty()) return;
    // Receivers may change this player's clips; the events stay valid while
    // a copy of each clip is held.
    std::vector<AnimationClipPtr> keep;
    for (const auto& st : states_) keep.push_back(st.clip);
    std::vector<const AnimationEvent*> events;
    // Moved to a local list, so the loop does not depend on pending_ if a receiver causes it to
    // change.
    events.swap(pending_);
    for (const AnimationEvent* e : events) gameObject()->SendMessage(e->functionName, e->Arg);
}

}  // namespace gw
