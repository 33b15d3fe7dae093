#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/core/Behaviour.h"

namespace gw {

enum class WrapMode {
    Once,          // stops at the end (or the start, played backwards) and rewinds to 0
    Loop,
    ClampForever,  // holds the last pose and keeps playing
};

// Playback of one clip of an Animation player.
struct AnimationState {
    std::string name;
    AnimationClipPtr clip;
    float speed = 1;  // negative plays backwards
    float time = 0;   // seconds
    WrapMode wrapMode = WrapMode::Once;
    bool enabled = false;  // playing

    float length() const { return clip ? clip->length : 0.f; }
    float normalizedTime() const;
    void normalizedTime(float t);
};

// Plays named clips on its own object's local position and rotation, and on
// objects below it by path: the clip player of doors and props. Clip events
// fire as playback passes them, in either direction.
class Animation : public Behaviour {
    GW_COMPONENT(Animation, Behaviour)
public:
    AnimationClipPtr clip;  // the default clip
    bool playAutomatically = true;
    WrapMode wrapMode = WrapMode::Once;  // given to clips as they are added

    void AddClip(AnimationClipPtr clip, std::string name);
    // The state of a clip; an unknown name is logged and yields a spare
    // state that plays nothing.
    AnimationState& operator[](std::string_view name);
    AnimationState* GetState(std::string_view name);
    int GetClipCount() const { return int(states_.size()); }

    bool Play();
    bool Play(std::string_view name);
    void Rewind();
    void Rewind(std::string_view name);
    void Stop();
    void Stop(std::string_view name);
    bool isPlaying() const;
    // Poses the objects at the playing clips' current times.
    void Sample();

    void step(float deltaTime);

    ~Animation() override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void ensureDefault();
    void apply(const AnimationState& s);
    void collectEvents(const AnimationClip& c, float from, float to);
    std::vector<AnimationState> states_;
    std::vector<const AnimationEvent*> pending_;
    AnimationState spare_;
};

}  // namespace gw
