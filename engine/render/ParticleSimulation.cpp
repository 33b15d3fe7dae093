#include "engine/render/ParticleSimulation.h"

#include "engine/render/ParticleSystem.h"

namespace gw {

void ParticleSimulation::simulateParticles(float dt) {
    emitters_.forEach([dt](ParticleSystem& p) { p.Simulate(dt); });
}

}  // namespace gw
