#pragma once

#include "engine/core/EngineSystem.h"

namespace gw {

// Steps every enabled Animator and Animation player once a frame, after the
// updates and routines and before the tweens.
class AnimationSystem : public EngineSystem {
public:
    const char* systemName() const override { return "animation"; }
    void animate(float dt) override;
};

}  // namespace gw
