#pragma once

#include "engine/core/EngineSystem.h"
#include "engine/core/LiveSet.h"

namespace gw {

class Animation;
class Animator;

// Steps every enabled Animator and Animation player once a frame, after the
// updates and routines and before the tweens.
class AnimationSystem : public EngineSystem {
public:
    const char* systemName() const override { return "animation"; }
    void animate(float dt) override;
    void adopt(Component& c) override;

    // The enabled members, joining in OnEnable and leaving in OnDisable.
    LiveSet<Animator>& animators() { return animators_; }
    LiveSet<Animation>& animations() { return animations_; }

private:
    LiveSet<Animator> animators_;
    LiveSet<Animation> animations_;
};

}  // namespace gw
