#pragma once

#include "engine/core/LiveSet.h"
#include "engine/core/EngineSystem.h"

namespace gw {

class ParticleSystem;

// Steps every started, enabled particle emitter once a frame, after Update,
// with the scaled delta. Headless runs simulate too: effects end, and pooled
// ones come back, the same with or without a window.
class ParticleSimulation : public EngineSystem {
public:
    ~ParticleSimulation() override;
    const char* systemName() const override { return "particles"; }
    void adopt(Component& c) override;
    void simulateParticles(float dt) override;

    void add(ParticleSystem& emitter) { emitters_.add(&emitter); }
    void remove(ParticleSystem& emitter) { emitters_.remove(&emitter); }
    size_t emitterCount() const { return emitters_.size(); }

private:
    LiveSet<ParticleSystem> emitters_;
};

}  // namespace gw
