#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/render/Material.h"

namespace gw {

enum class ParticleShape { Sphere, Cone, Box };

class ParticleSimulation;

// Simulated on the CPU each frame by the ParticleSimulation system, from its
// Start on while enabled; the renderer draws the live particles as
// camera-facing quads with the material's blend mode (alpha or additive).
class ParticleSystem : public Behaviour {
    GW_COMPONENT(ParticleSystem, Behaviour)
public:
    struct Particle {
        glm::vec3 position{0};  // world space, or local when simulating locally
        glm::vec3 velocity{0};
        float size = 1;
        float rotation = 0;     // degrees around the view axis
        Color color = Color::white();
        float lifetime = 1;
        float age = 0;
        float startSize = 1;
    };
    struct Burst {
        float time = 0;
        int count = 10;
    };

    // Main module.
    float duration = 1.f;
    bool loop = true;
    bool playOnAwake = true;
    float startDelay = 0;
    float startLifetimeMin = 1.f, startLifetimeMax = 1.f;
    float startSpeedMin = 1.f, startSpeedMax = 1.f;
    float startSizeMin = 0.2f, startSizeMax = 0.2f;
    Color startColor = Color::white();
    float gravityModifier = 0;
    int maxParticles = 200;
    bool simulateInWorldSpace = true;
    // Emission.
    float rateOverTime = 10.f;
    std::vector<Burst> bursts;
    // Shape.
    ParticleShape shape = ParticleShape::Cone;
    float shapeRadius = 0.1f;
    float shapeAngle = 25.f;  // cone half-angle, degrees
    glm::vec3 boxSize{1};
    // Over lifetime: colour and size fade from start to end.
    Color endColor = Color{1, 1, 1, 0};
    float endSizeMultiplier = 1.f;
    MaterialPtr material;  // its blend mode decides additive or alpha drawing

    void Play();
    void Stop();   // stops emitting; live particles finish
    void Clear();
    void Emit(int count);
    bool isPlaying() const { return playing_; }
    bool isAlive() const { return playing_ || !particles_.empty(); }
    int particleCount() const { return int(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

    // One step of emission and motion; the particles step calls it with the scaled delta.
    void Simulate(float deltaTime);

    // The simulation joined late or gone: a started, enabled emitter joins a
    // simulation installed after it, and forgets one that is removed.
    void adoptedBySimulation() {
        if (startedOnce_) joinSimulation();
    }
    void simulationGone() { simulation_ = nullptr; }

private:
    void spawn();
    void joinSimulation();
    ParticleSimulation* simulation_ = nullptr;  // while joined
    bool startedOnce_ = false;
    std::vector<Particle> particles_;
    bool playing_ = false;
    float time_ = 0;
    float emitAccumulator_ = 0;
    size_t nextBurst_ = 0;
};

}  // namespace gw
