/*
 * Emits, moves and retires the particles of one emitter. Start() joins the simulation system,
 * which then calls Simulate() each step until OnDisable() leaves it. Play() rewinds the clock, the
 * emission remainder and the burst index; Simulate() advances them and creates particles through
 * Emit() and spawn(). Stop() ends emission alone, so live particles still age out.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSimulation.h"

namespace gw {

namespace {

constexpr float kGravity = 9.81f;

glm::vec3 randomDirection() {
    // Uniform on the sphere: height uniform, angle uniform.
    const float z = Random::Range(-1.f, 1.f);
    const float a = Random::Range(0.f, glm::two_pi<float>());
    const float r = std::sqrt(std::max(0.f, 1 - z * z));
    return {r * std::cos(a), r * std::sin(a), z};
}

}  // namespace

void ParticleSystem::Awake() { particles_.reserve(size_t(std::clamp(maxParticles, 0, 4096))); }

void ParticleSystem::OnEnable() {
    // Before Start has run this does nothing; on later enables it rejoins after OnDisable left.
    if (startedOnce_) joinSimulation();
    // Pooled effects come back by being re-enabled; each return starts fresh.
    if (!playOnAwake) return;
    Clear();
    // Play() returns at once while playing_ is set, so without this a re-enabled effect would not
    // rewind.
    playing_ = false;
    Play();
}

void ParticleSystem::Start() {
    // Joined at Start, as an Update would begin, so the first step comes when it always did.
    startedOnce_ = true;
    joinSimulation();
}

void ParticleSystem::OnDisable() {
    if (simulation_) simulation_->remove(*this);
    simulation_ = nullptr;
}

void ParticleSystem::joinSimulation() {
    // Enabling, starting and adoption can each lead here; an emitter that has already joined is
    // not added twice.
    if (simulation_ || !Engine::exists()) return;
    simulation_ = Engine::current().system<ParticleSimulation>();
    if (simulation_) simulation_->add(*this);
}

void ParticleSystem::Play() {
    if (playing_) return;
    playing_ = true;
    // Simulate() stops scanning at the first burst still in the future, so the list has to be in
    // time order.
    std::stable_sort(bursts.begin(), bursts.end(), [](const Burst& a, const Burst& b) { return a.time < b.time; });
    // A negative clock is the delay: with startDelay 0.5 it runs from -0.5, and emission begins
    // once it reaches 0.
    time_ = -startDelay;
    emitAccumulator_ = 0;
    nextBurst_ = 0;
}

void ParticleSystem::Stop() { playing_ = false; }

void ParticleSystem::Clear() { particles_.clear(); }

void ParticleSystem::Emit(int count) {
    // Requests beyond maxParticles are dropped, not queued for later.
    for (int i = 0; i < count && int(particles_.size()) < maxParticles; ++i) spawn();
}

void ParticleSystem::spawn() {
    Particle p;
    glm::vec3 pos{0}, dir{0, 0, 1};
    switch (shape) {
        case ParticleShape::Sphere:
            dir = randomDirection();
            // The cube root spreads points evenly through the volume: a draw of 0.125 lands at
            // half the radius, which encloses an eighth of the ball.
            pos = dir * shapeRadius * std::cbrt(Random::value());
            break;
        case ParticleShape::Cone: {
            // Out of a disc of shapeRadius, spreading up to shapeAngle off +Z.
            const float a = Random::Range(0.f, glm::two_pi<float>());
            // The square root does the same for area: a draw of 0.25 gives half the radius, a
            // quarter of the disc.
            const float r = std::sqrt(Random::value());
            const glm::vec2 disc{std::cos(a) * r, std::sin(a) * r};
            pos = glm::vec3(disc * shapeRadius, 0);
            // A particle at the rim tilts by the full shapeAngle and one at the centre flies
            // straight along +Z. The clamp keeps the tangent finite short of 90 degrees.
            const float spread = std::tan(glm::radians(std::clamp(shapeAngle, 0.f, 89.f)));
            dir = glm::normalize(glm::vec3(disc * spread, 1));
            break;
        }
        case ParticleShape::Box:
            pos = {Random::Range(-0.5f, 0.5f) * boxSize.x, Random::Range(-0.5f, 0.5f) * boxSize.y,
                   Random::Range(-0.5f, 0.5f) * boxSize.z};
            break;
    }
    p.velocity = dir * Random::Range(startSpeedMin, startSpeedMax);
    p.position = pos;
    if (simulateInWorldSpace && gameObject()) {
        p.position = transform().TransformPoint(pos);
        p.velocity = transform().TransformDirection(p.velocity);
    }
    // The floor keeps age / lifetime in Simulate() from dividing by zero.
    p.lifetime = std::max(1e-3f, Random::Range(startLifetimeMin, startLifetimeMax));
    p.startSize = Random::Range(startSizeMin, startSizeMax);
    p.size = p.startSize;
    p.rotation = Random::Range(0.f, 360.f);
    p.color = startColor;
    particles_.push_back(p);
}

void ParticleSystem::Simulate(float dt) {
    if (dt <= 0) return;
    // Age and move what is alive first, so particles born this step start
    // where the shape put them.
    glm::vec3 gravity{0, -kGravity * gravityModifier, 0};
    // Local particles are turned by the transform when drawn, so gravity is turned the other way
    // here to keep pulling down in the world.
    if (!simulateInWorldSpace && gameObject()) gravity = transform().InverseTransformDirection(gravity);
    for (auto& p : particles_) {
        p.age += dt;
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
        const float t = std::clamp(p.age / p.lifetime, 0.f, 1.f);
        p.color = Color::lerp(startColor, endColor, t);
        p.size = p.startSize * (1 + (endSizeMultiplier - 1) * t);
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });

    if (!playing_) return;
    const float before = time_;
    time_ += dt;
    if (time_ < 0) return;
    // A step that crosses the end of the delay emits for the part after zero: from -0.1 to 0.2
    // counts 0.2 seconds.
    const float from = std::max(before, 0.f);
    emitAccumulator_ += (time_ - from) * std::max(0.f, rateOverTime);
    // The fraction is carried over: at rate 10 and steps of 0.016, each adds 0.16, so the seventh
    // reaches 1.12, emits one and keeps 0.12.
    const int n = int(emitAccumulator_);
    emitAccumulator_ -= float(n);
    Emit(n);
    // Bursts fire in time order, once per cycle of `duration`.
    while (true) {
        for (; nextBurst_ < bursts.size(); ++nextBurst_) {
            if (bursts[nextBurst_].time > time_) break;
            Emit(bursts[nextBurst_].count);
        }
        if (time_ < duration) break;
        if (!loop) {
            playing_ = false;
            break;
        }
        // The overshoot is kept: with duration 1 and the clock at 1.2, the new cycle starts at 0.2
        // and the loop fires its bursts up to there.
        time_ -= duration;
        nextBurst_ = 0;
        // Without a positive duration the clock would never fall below it and the loop would not
        // end.
        if (duration <= 0) break;
    }
}

}  // namespace gw
