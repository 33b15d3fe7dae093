/*
 * Steps the joined particle emitters, lets emitters that started before this system join it, and
 * clears their pointers to it when it is destroyed.
 */
#include "engine/render/ParticleSimulation.h"

#include "engine/render/ParticleSystem.h"

namespace gw {

ParticleSimulation::~ParticleSimulation() {
    emitters_.forEach([](ParticleSystem& p) { p.simulationGone(); });
}

void ParticleSimulation::adopt(Component& c) {
    if (auto* emitter = dynamic_cast<ParticleSystem*>(&c)) emitter->adoptedBySimulation();
}

void ParticleSimulation::simulateParticles(float dt) {
    emitters_.forEach([dt](ParticleSystem& p) { p.Simulate(dt); });
}

}  // namespace gw
