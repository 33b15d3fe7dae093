/*
 * Reads and writes of motion go to the Bullet body while one exists and the body is dynamic;
 * otherwise velocities wait in the pending fields. These calls first run prepare(), which has the
 * physics system bring the Bullet body in line with changed fields. Continuous forces and torques
 * only add up in pendingForce_ and pendingTorque_, while impulses and velocity changes act at
 * once. system_ may be null, when no physics system was current on attach, so it is tested before
 * each use.
 */
#include "engine/physics/Rigidbody.h"

#include <btBulletDynamicsCommon.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/PhysicsSystem.h"

namespace gw {

Rigidbody::Rigidbody() = default;

// Covers destruction while system_ is still set, so that the system is told before the object
// goes.
Rigidbody::~Rigidbody() {
    if (system_) system_->remove(*this);
}

void Rigidbody::onAttach() {
    if (auto* s = Engine::currentSystem<PhysicsSystem>()) s->add(*this);
}

void Rigidbody::onDetach() {
    if (system_) system_->remove(*this);
}

void Rigidbody::onActivityChanged() {
    if (system_) system_->markDirty();
}

// Marking dirty comes before syncIfNeeded(), so a field changed just before the call is seen by
// that same call.
void Rigidbody::prepare() const {
    if (!system_) return;
    // A body added or switched this frame must exist before it is pushed.
    const bool changed = !body_ || isKinematic != appliedKinematic_ || mass != appliedMass_ ||
                         useGravity != appliedGravity_ || constraints != appliedConstraints_;
    if (changed) system_->markDirty();
    system_->syncIfNeeded();
}

// A kinematic body, or one with no Bullet body yet, reports the pending value rather than any
// measured motion.
glm::vec3 Rigidbody::readMotion(bool angular) const {
    prepare();
    if (body_ && !isKinematic) return toGlm(angular ? body_->getAngularVelocity() : body_->getLinearVelocity());
    return angular ? pendingAngular_ : pendingVelocity_;
}

void Rigidbody::writeMotion(bool angular, const glm::vec3& v) {
    prepare();
    if (body_ && !isKinematic) {
        angular ? body_->setAngularVelocity(toBt(v)) : body_->setLinearVelocity(toBt(v));
        body_->activate();
    } else {
        // Kept for when the body exists or stops being kinematic.
        (angular ? pendingAngular_ : pendingVelocity_) = v;
    }
}

glm::vec3 Rigidbody::velocity() const { return readMotion(false); }
void Rigidbody::velocity(const glm::vec3& v) { writeMotion(false, v); }
glm::vec3 Rigidbody::angularVelocity() const { return readMotion(true); }
void Rigidbody::angularVelocity(const glm::vec3& w) { writeMotion(true, w); }

// Reads the Bullet pose without prepare(), falling back to the transform until a body exists.
glm::vec3 Rigidbody::position() const {
    return body_ ? toGlm(body_->getWorldTransform().getOrigin()) : transform().position();
}

glm::quat Rigidbody::rotation() const {
    return body_ ? toGlm(body_->getWorldTransform().getRotation()) : transform().rotation();
}

// Bullet's velocity setters store what they are given, so the axis factors are applied by hand: an
// axis with factor 0 gains nothing.
void Rigidbody::applyVelocityChange(const glm::vec3& dv, const glm::vec3& dw) {
    if (body_ && !isKinematic) {
        body_->setLinearVelocity(body_->getLinearVelocity() + toBt(dv) * body_->getLinearFactor());
        body_->setAngularVelocity(body_->getAngularVelocity() + toBt(dw) * body_->getAngularFactor());
        body_->activate();
    } else if (!isKinematic) {
        pendingVelocity_ += dv;
        pendingAngular_ += dw;
    }
}

void Rigidbody::AddForce(const glm::vec3& v, ForceMode mode) {
    prepare();
    if (isKinematic) return;  // kinematic bodies go where their transform says
    // A mass of zero or less counts as 1, which keeps the division below defined. With mass 2, an
    // Impulse of 10 adds 5 to the velocity and an Acceleration of 10 becomes a force of 20.
    const float m = mass > 0 ? mass : 1.f;
    switch (mode) {
    case ForceMode::Force: pendingForce_ += v; break;
    case ForceMode::Acceleration: pendingForce_ += v * m; break;
    case ForceMode::Impulse: applyVelocityChange(v / m, glm::vec3(0)); break;
    case ForceMode::VelocityChange: applyVelocityChange(v, glm::vec3(0)); break;
    }
    // Bullet does not integrate a sleeping body, so a force has to wake it to show any effect.
    if (body_) body_->activate();
}

void Rigidbody::AddTorque(const glm::vec3& v, ForceMode mode) {
    prepare();
    if (isKinematic) return;
    // Without a body the mass stands in for the inertia on each axis: with mass 2, an Impulse of 4
    // adds 2 to the angular velocity.
    btVector3 invInertia = body_ ? body_->getInvInertiaDiagLocal() : btVector3(1, 1, 1) / std::max(mass, 1e-3f);
    const btMatrix3x3 world = body_ ? body_->getInvInertiaTensorWorld() : btMatrix3x3::getIdentity().scaled(invInertia);
    switch (mode) {
    case ForceMode::Force: pendingTorque_ += v; break;
    case ForceMode::Acceleration: {
        // Torque that gives this angular acceleration whatever the inertia.
        const btVector3 t = world.inverse() * toBt(v);
        pendingTorque_ += toGlm(t);
        break;
    }
    case ForceMode::Impulse: applyVelocityChange(glm::vec3(0), toGlm(world * toBt(v))); break;
    case ForceMode::VelocityChange: applyVelocityChange(glm::vec3(0), v); break;
    }
}

// Fall-off uses the true distance, direction the lowered point. With force 100, radius 10,
// upwardsModifier 3 and a body 4 to the side, strength is 60 and direction (0.8, 0.6), so the push
// is 48 sideways and 36 up.
void Rigidbody::AddExplosionForce(float force, const glm::vec3& position, float radius, float upwardsModifier,
                                  ForceMode mode) {
    const glm::vec3 here = this->position();
    const glm::vec3 fromBlast = here - position;
    const float distance = glm::length(fromBlast);
    if (radius > 0 && distance >= radius) return;
    const float strength = radius > 0 ? force * (1.f - distance / radius) : force;
    glm::vec3 dir = here - (position - glm::vec3(0, upwardsModifier, 0));
    const float len = glm::length(dir);
    // A body right on the lowered point has no direction of its own and is pushed straight up,
    // avoiding a division by zero.
    dir = len > 1e-5f ? dir / len : glm::vec3(0, 1, 0);
    AddForce(dir * strength, mode);
}

// Only records the target and marks the system dirty; a second call before the target is used
// replaces the first.
void Rigidbody::MovePosition(const glm::vec3& p) {
    prepare();
    hasMoveTarget_ = true;
    movePosition_ = p;
    if (system_) system_->markDirty();
}

void Rigidbody::MoveRotation(const glm::quat& q) {
    prepare();
    hasMoveRotation_ = true;
    moveRotation_ = q;
    if (system_) system_->markDirty();
}

// A kinematic body, or one without a Bullet body, never counts as sleeping.
bool Rigidbody::IsSleeping() const {
    prepare();
    return body_ && !isKinematic && !body_->isActive();
}

}  // namespace gw
