#pragma once

#include <array>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/anim/HumanBone.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/JointSetup.h"

namespace gw {

class GameObject;
class PhysicsSystem;
class Rigidbody;

// Bodies for a humanoid rig: a Rigidbody and a collider on each major bone
// (hips, spine, chest, head, upper and lower arms and legs) joined by
// cone-twist joints. Bones are found by name below this object. The bodies
// start kinematic, following the animated bones; enable(true) hands the
// pose to the simulation.
//
//   auto* ragdoll = zombie->AddComponent<Ragdoll>();   // builds on attach
//   ragdoll->enable(true, agentVelocity);
class Ragdoll : public Component {
    GW_COMPONENT(Ragdoll, Component)
public:
    float totalMass = 70;

    // Adds the bodies, colliders and joints; a second call does nothing.
    bool build();
    bool built() const { return built_; }
    void enable(bool simulated, const glm::vec3& velocity = glm::vec3(0));
    // The same change of velocity for every part, as one blow to the whole body.
    void AddImpulse(const glm::vec3& impulse);

    const std::vector<Rigidbody*>& bodies() const { return bodies_; }
    Rigidbody* body(HumanBone bone) const;
    // Hands the joints made while no physics was installed to the one that is now.
    void joinBodies(PhysicsSystem& physics);
    float mass() const;

protected:
    void onAttach() override { build(); }

private:
    std::vector<Rigidbody*> bodies_;
    std::array<Rigidbody*, size_t(HumanBone::Count)> byBone_{};
    struct Joint {
        Ref<Rigidbody> parent, child;
        JointSetup setup;
    };
    std::vector<Joint> unjoined_;
    bool built_ = false;
};

}  // namespace gw
