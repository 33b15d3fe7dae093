#pragma once

#include <memory>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"

class btRigidBody;
class btCompoundShape;
class btCollisionShape;

namespace gw {

class Collider;
class PhysicsSystem;
class PhysicsWorld;

enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

struct RigidbodyConstraints {
    enum : uint32_t {
    FreezeNone = 0,
    FreezePositionX = 1u << 1,
    FreezePositionY = 1u << 2,
    FreezePositionZ = 1u << 3,
    FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ,
    FreezeRotationX = 1u << 4,
    FreezeRotationY = 1u << 5,
    FreezeRotationZ = 1u << 6,
    FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ,
    FreezeAll = FreezePosition | FreezeRotation,
    };
};

// A simulated body made of the colliders on its object and on children that
// have no Rigidbody of their own. Dynamic bodies move their transform after
// each step; kinematic ones follow their transform and push dynamic ones.
//
//   auto* rb = crate->AddComponent<Rigidbody>();
//   rb->mass = 30;
//   rb->AddForce(forward, ForceMode::Impulse);
//
// Fields take effect at the next call on the body or the next step.
class Rigidbody : public Component {
    GW_COMPONENT(Rigidbody, Component)
public:
    float mass = 1;
    float drag = 0;          // per second, as a fraction of the velocity
    float angularDrag = 0.05f;
    bool useGravity = true;
    bool isKinematic = false;
    uint32_t constraints = RigidbodyConstraints::FreezeNone;

    // Out of line: the Bullet members are incomplete here.
    Rigidbody();
    ~Rigidbody() override;

    glm::vec3 velocity() const;
    void velocity(const glm::vec3& v);
    glm::vec3 angularVelocity() const;  // radians per second
    void angularVelocity(const glm::vec3& w);
    glm::vec3 position() const;
    glm::quat rotation() const;

    // Force and Acceleration act over the next step; Impulse and
    // VelocityChange change the velocity at once.
    void AddForce(const glm::vec3& v, ForceMode mode = ForceMode::Force);
    void AddTorque(const glm::vec3& v, ForceMode mode = ForceMode::Force);
    // Strength falls off linearly from `force` at the explosion point to 0 at
    // `radius` (radius 0: no fall-off); the direction is taken from a point
    // `upwardsModifier` below the explosion, which lifts what it pushes.
    void AddExplosionForce(float force, const glm::vec3& position, float radius, float upwardsModifier = 0,
                           ForceMode mode = ForceMode::Force);
    void MovePosition(const glm::vec3& p);
    void MoveRotation(const glm::quat& q);

    bool IsSleeping() const;

    const std::vector<Collider*>& colliders() const { return children_; }

protected:
    void onAttach() override;
    void onDetach() override;
    void onActivityChanged() override;

private:
    friend class PhysicsSystem;
    friend class PhysicsWorld;
    friend class Ragdoll;
    void prepare() const;  // applies changed fields before a call reads or writes the body
    glm::vec3 readMotion(bool angular) const;
    void writeMotion(bool angular, const glm::vec3& v);
    void applyVelocityChange(const glm::vec3& dv, const glm::vec3& dw);

    PhysicsSystem* system_ = nullptr;  // the one it joined when attached
    bool live_ = false;
    bool selfCollide_ = true;  // false for ragdoll parts
    int depth_ = 0;
    PhysicsWorld* world_ = nullptr;
    std::unique_ptr<btRigidBody> body_;
    std::unique_ptr<btCompoundShape> compound_;
    std::unique_ptr<btCollisionShape> empty_;
    std::vector<Collider*> children_;
    bool compoundDirty_ = true;
    uint64_t syncedVersion_ = ~uint64_t(0);
    // Applied values, to notice field changes.
    float appliedMass_ = -1, appliedDrag_ = -1, appliedAngularDrag_ = -1;
    bool appliedGravity_ = false, appliedKinematic_ = false;
    uint32_t appliedConstraints_ = ~0u;
    // Motion asked for before the body exists.
    glm::vec3 pendingVelocity_{0}, pendingAngular_{0};
    glm::vec3 pendingForce_{0}, pendingTorque_{0};
    bool hasMoveTarget_ = false;
    glm::vec3 movePosition_{0};
    glm::quat moveRotation_{1, 0, 0, 0};
    bool hasMoveRotation_ = false;
    bool movedByStep_ = false;  // a Move* was applied: the step writes the pose back
};

}  // namespace gw
