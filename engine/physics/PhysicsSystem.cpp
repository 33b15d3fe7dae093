/*
 * Keeps Bullet's worlds in step with the scene objects and carries results back to them. A sync
 * drops bodies that are no longer live, gives colliders their shapes and owners, rebuilds or
 * updates the bodies and finally creates joints; each stage relies on the one before. A physics
 * step syncs, simulates, writes poses to the transforms and only then calls the behaviours, so
 * callbacks see the new positions. Components are held as raw pointers and must be removed before
 * they die, while joints and touching pairs hold Refs that can expire. The dirty flags and the
 * synced and applied copies of values decide what gets redone.
 */
#include "engine/physics/PhysicsSystem.h"

#include <algorithm>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Ragdoll.h"
#include "engine/physics/Rigidbody.h"

namespace gw {

namespace {


btTransform colliderPose(const Collider& c) { return PhysicsSystem::poseOf(c); }

// Accepts an offset below 1e-5 units. The absolute value is needed because a quaternion and its
// negative describe the same rotation.
bool isIdentity(const btTransform& t) {
    return t.getOrigin().length2() < 1e-10f && std::abs(t.getRotation().w()) > 1 - 1e-6f;
}

// The order of the arguments matters: handles 3 and 7 give 3 in the high half and 7 in the low
// half, and swapping them gives another key. Contacts sort the two first; triggers put the trigger
// first.
uint64_t pairKey(const Object& a, const Object& b) {
    return (uint64_t(a.handleIndex()) << 32) | b.handleIndex();
}

// An object is treated as going away as soon as any of its parents is, even if it is not marked
// itself.
bool pendingRemoval(const GameObject* go) {
    for (; go; go = go->parent())
        if (go->destroyPending()) return true;
    return false;
}

// The collider's object and every object above it. A compound's body sits
// above its colliders, and the behaviour that cares about a part may sit
// higher still: a ragdoll's bones are bodies of their own, below the object
// that steers the whole figure.
template <class Fn>
void forReceivers(Collider& c, Fn&& fn) {
    // The chain is gathered before the first callback, because a callback may destroy or reparent
    // objects while the walk is under way. Each Ref is resolved again just before use.
    std::vector<Ref<GameObject>> chain;
    for (GameObject* o = c.gameObject(); o; o = o->parent()) chain.emplace_back(o);
    for (const auto& ref : chain)
        if (GameObject* o = ref.get()) PhysicsSystem::forBehaviours(o, fn);
}


}  // namespace

btTransform PhysicsSystem::poseOf(const Collider& c) {
    const Transform& t = c.transform();
    // A controller's capsule stays upright however its object turns.
    if (const_cast<Collider&>(c).asController()) return toBt(t.position() + c.center, glm::quat(1, 0, 0, 0));
    return toBt(t.TransformPoint(c.center), t.rotation());
}

PhysicsSystem::~PhysicsSystem() {
    // Constraints refer to bodies, and bodies and objects sit in worlds, so teardown goes from
    // joints to colliders to bodies and frees the worlds last.
    for (Joint& j : joints_)
        if (j.constraint && j.world) j.world->bullet().removeConstraint(j.constraint.get());
    joints_.clear();
    for (Collider* c : colliders_) {
        detachCollider(*c);
        c->system_ = nullptr;
    }
    for (Rigidbody* rb : bodies_) {
        removeBody(*rb);
        rb->system_ = nullptr;
    }
    worldsByScene_.clear();
}

// Creates the world on first use. The map owns it; worldList_ holds a plain pointer to it for
// stepping and dispatch, so both must be changed together, as dropWorld does.
PhysicsWorld* PhysicsSystem::worldFor(Scene* scene) {
    auto& slot = worldsByScene_[scene];
    if (!slot) {
        slot = std::make_unique<PhysicsWorld>(scene);
        worldList_.push_back(slot.get());
    }
    return slot.get();
}

void PhysicsSystem::sceneLoaded(Scene& scene) {
    unloading_ = nullptr;
    worldFor(&scene);
    // Marking the structure dirty makes the sync look up each live collider's owner again, and
    // syncing here puts the objects into the world before the first step.
    markStructureDirty();
    sync();
}

void PhysicsSystem::sceneUnloading(Scene& scene) {
    // Hooks run while the scene is torn down may query; its objects must not
    // come back into a fresh world meanwhile.
    unloading_ = &scene;
    dropWorld(&scene);
}

void PhysicsSystem::dropWorld(Scene* scene) {
    auto it = worldsByScene_.find(scene);
    if (it == worldsByScene_.end()) return;
    PhysicsWorld* w = it->second.get();
    // The scene's objects go without leave callbacks: nothing of it survives.
    for (auto p = triggerPairs_.begin(); p != triggerPairs_.end();) {
        Collider* a = p->second.trigger.get();
        Collider* b = p->second.other.get();
        if ((a && a->world_ == w) || (b && b->world_ == w)) p = triggerPairs_.erase(p);
        else ++p;
    }
    // Colliders that are part of a body have no world of their own, so this loop takes the
    // standalone ones and the next takes the bodies. Both must run while the world still exists.
    for (Collider* c : colliders_)
        if (c->world_ == w) detachCollider(*c);
    for (Rigidbody* rb : bodies_)
        if (rb->world_ == w) removeBody(*rb);
    worldList_.erase(std::remove(worldList_.begin(), worldList_.end(), w), worldList_.end());
    worldsByScene_.erase(it);
}

void PhysicsSystem::adopt(Component& c) {
    if (auto* collider = dynamic_cast<Collider*>(&c)) add(*collider);
    else if (auto* rb = dynamic_cast<Rigidbody*>(&c)) add(*rb);
    else if (auto* ragdoll = dynamic_cast<Ragdoll*>(&c)) ragdoll->joinBodies(*this);
}

void PhysicsSystem::add(Collider& c) {
    if (c.system_) return;
    c.system_ = this;
    c.order_ = nextOrder_++;
    colliders_.push_back(&c);
    markDirty();
}

// With notify set, the exit callbacks run first, while the collider is still attached; otherwise
// its trigger pairs are dropped silently. A collider held by another system, or by none, is
// ignored.
void PhysicsSystem::remove(Collider& c, bool notify) {
    if (c.system_ != this) return;
    if (notify) exitTriggersOf(c);
    else
        for (auto it = triggerPairs_.begin(); it != triggerPairs_.end();)
            it = (it->second.trigger.get() == &c || it->second.other.get() == &c) ? triggerPairs_.erase(it) : std::next(it);
    detachCollider(c);
    c.system_ = nullptr;
    colliders_.erase(std::remove(colliders_.begin(), colliders_.end(), &c), colliders_.end());
    triggers_.erase(std::remove(triggers_.begin(), triggers_.end(), &c), triggers_.end());
}

void PhysicsSystem::add(Rigidbody& rb) {
    if (rb.system_) return;
    rb.system_ = this;
    bodies_.push_back(&rb);
    bodiesUnsorted_ = true;
    markStructureDirty();
}

void PhysicsSystem::remove(Rigidbody& rb) {
    if (rb.system_ != this) return;
    removeBody(rb);
    // The colliders outlive the body here, so their pointers to it are cleared before it can go
    // away. Marking the structure dirty lets the next sync find them another owner or place them
    // on their own.
    for (Collider* c : rb.children_) {
        c->body_ = nullptr;
        c->childIndex_ = -1;
        c->live_ = false;
    }
    rb.children_.clear();
    for (Collider* c : colliders_)
        if (c->owner_ == &rb) c->owner_ = nullptr;
    rb.system_ = nullptr;
    bodies_.erase(std::remove(bodies_.begin(), bodies_.end(), &rb), bodies_.end());
    markStructureDirty();
}

// Objects of a scene that is unloading, or that sit below something about to be destroyed, count
// as gone already, so a sync triggered in between cannot bring them back.
bool PhysicsSystem::isLive(const Collider& c) const {
    const GameObject* go = c.gameObject();
    return c.enabled_ && go && go->activeInHierarchy() && go->scene() != unloading_ && !c.destroyPending() &&
           !pendingRemoval(go);
}

bool PhysicsSystem::isLive(const Rigidbody& rb) const {
    const GameObject* go = rb.gameObject();
    return go && go->activeInHierarchy() && go->scene() != unloading_ && !rb.destroyPending() && !pendingRemoval(go);
}

Rigidbody* PhysicsSystem::ownerOf(Collider& c) const {
    for (GameObject* o = c.gameObject(); o; o = o->parent())
        for (const auto& comp : o->components())
            if (auto* rb = dynamic_cast<Rigidbody*>(comp.get()))
                if (rb->system_ == this) return isLive(*rb) ? rb : nullptr;
    return nullptr;
}

void PhysicsSystem::sync() {
    // Cleared before the work, because detaching a collider during the pass sets it again and so
    // asks for another sync.
    dirty_ = false;
    for (Rigidbody* rb : bodies_) {
        const bool live = isLive(*rb);
        if (!live) {
            removeBody(*rb);
            continue;
        }
        if (rb->world_ && rb->world_->scene() != rb->gameObject()->scene()) {
            removeBody(*rb);
            rb->compoundDirty_ = true;
        }
    }
    for (size_t i = 0; i < colliders_.size(); ++i) syncCollider(*colliders_[i]);
    // Cleared only after the collider pass, since syncCollider reads it to decide whether owners
    // must be looked up again.
    structureDirty_ = false;
    for (Rigidbody* rb : bodies_)
        if (isLive(*rb)) syncBody(*rb);
    if (!joints_.empty()) syncJoints();
}

// Brings one collider up to date: not live means detached, changed input means a new shape, and
// then it either joins its owner's compound or gets a collision object of its own. Triggers and
// controllers stay standalone even below a body.
void PhysicsSystem::syncCollider(Collider& c) {
    if (!isLive(c)) {
        detachCollider(c);
        return;
    }
    const Transform& t = c.transform();
    const uint64_t version = t.version();
    const bool moved = version != c.syncedVersion_;
    // The owner search walks up the hierarchy and through the components, so it is skipped while
    // neither the structure, the transform nor the parent has changed.
    if (structureDirty_ || moved || t.parent() != c.syncedParent_) c.owner_ = ownerOf(c);
    const glm::vec3 scale = moved ? t.lossyScale() : c.syncedScale_;
    const bool changed = scale != c.syncedScale_ || c.shapeKey() != c.syncedKey_ || c.center != c.syncedCenter_ ||
                         c.isTrigger != c.syncedTrigger_;
    if (!changed && !c.shape_ && c.shapeFailed_) return;  // reported once; waits for a fix
    const bool reshaped = changed || !c.shape_;
    const bool joinsBody = c.owner_ && !c.isTrigger && !c.asController();
    c.syncedVersion_ = version;
    c.syncedParent_ = t.parent();

    if (reshaped) {
        // Must come before the new shape is assigned: the collision object or compound still
        // points at the old one, which the assignment frees.
        detachCollider(c);
        c.shape_ = c.createShape(scale);
        c.syncedScale_ = scale;
        c.syncedKey_ = c.shapeKey();
        c.syncedCenter_ = c.center;
        c.syncedTrigger_ = c.isTrigger;
        c.shapeFailed_ = !c.shape_;
        if (!c.shape_) return;  // bad input was logged; the collider stays out
    }
    if (joinsBody) {
        if (c.object_) detachCollider(c);
        // Joining only queues the collider in children_; rebuildBody, later in the same sync, puts
        // its shape into the compound.
        if (c.body_ != c.owner_) {
            detachCollider(c);
            c.body_ = c.owner_;
            c.body_->children_.push_back(&c);
            c.body_->compoundDirty_ = true;
        } else if (moved) {
            followWithinBody(c);
        }
        return;
    }
    // The collider belonged to a body but no longer joins one, for instance after it became a
    // trigger or its owner went away.
    if (c.body_) detachCollider(c);
    if (!c.object_ || !c.world_ || c.world_->scene() != c.gameObject()->scene()) {
        placeStandalone(c, *worldFor(c.gameObject()->scene()));
    } else if (moved) {
        c.object_->setWorldTransform(colliderPose(c));
        c.world_->bullet().updateSingleAabb(c.object_.get());
    }
    c.object_->setUserIndex2(QueryFilter::queryBits(c));  // the layer may have changed
}

void PhysicsSystem::followWithinBody(Collider& c) {
    // Animated parts of one body (a hit box on a bone below the body's
    // object) move within the compound.
    Rigidbody& rb = *c.body_;
    if (rb.compoundDirty_) return;
    const Transform& bt = rb.transform();
    // The child pose is relative to the body: with an unrotated body at (10, 0, 0) and the
    // collider at (10, 1.5, 0), it is (0, 1.5, 0).
    const btTransform local = toBt(bt.position(), bt.rotation()).inverse() * colliderPose(c);
    if (!rb.compound_) {
        if (!isIdentity(local)) rb.compoundDirty_ = true;  // the lone shape moved off the origin
        return;
    }
    // The index is valid only for the compound it was assigned in, so a value outside the
    // compound's range is ignored.
    if (c.childIndex_ < 0 || c.childIndex_ >= rb.compound_->getNumChildShapes()) return;
    const btTransform& was = rb.compound_->getChildTransform(c.childIndex_);
    // Shifts below 1e-4 units and tiny turns are ignored, which spares the compound a
    // recalculation of its bounds.
    if ((local.getOrigin() - was.getOrigin()).length2() < 1e-8f &&
        std::abs(local.getRotation().dot(was.getRotation())) > 1 - 1e-7f)
        return;
    rb.compound_->updateChildTransform(c.childIndex_, local, true);
    if (rb.world_ && rb.body_) rb.world_->bullet().updateSingleAabb(rb.body_.get());
}

void PhysicsSystem::placeStandalone(Collider& c, PhysicsWorld& w) {
    detachCollider(c);
    auto obj = std::make_unique<btCollisionObject>();
    obj->setCollisionShape(c.shape_.get());
    obj->setWorldTransform(colliderPose(c));
    obj->setUserPointer(&c);
    obj->setUserIndex(PhysicsWorld::OwnerCollider);
    // A trigger flag takes precedence over being a controller, and what is neither becomes static.
    // The group also determines, through maskFor, what Bullet pairs the object with.
    int group = PhysicsWorld::Static;
    if (c.isTrigger) {
        group = PhysicsWorld::Trigger;
        obj->setCollisionFlags(obj->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
        triggers_.push_back(&c);
    } else if (c.asController()) {
        group = PhysicsWorld::Kinematic;
        obj->setCollisionFlags(obj->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
    } else {
        obj->setCollisionFlags(obj->getCollisionFlags() | btCollisionObject::CF_STATIC_OBJECT);
    }
    w.bullet().addCollisionObject(obj.get(), group, PhysicsWorld::maskFor(group));
    // Bullet keeps the raw pointer. Moving the unique_ptr does not move the object, so that
    // pointer stays valid until detachCollider takes the object out of the world.
    c.object_ = std::move(obj);
    c.world_ = &w;
    c.live_ = true;
}

// Undoes either kind of placement and may be called on a collider that has none. The shape itself
// is kept, so the collider can be placed again without building a new one.
void PhysicsSystem::detachCollider(Collider& c) {
    if (c.object_) {
        if (c.world_) c.world_->bullet().removeCollisionObject(c.object_.get());
        c.object_.reset();
        // The flag may have been switched since the object was placed, so the value from the last
        // sync is checked too; otherwise a former trigger would stay in the list.
        if (c.isTrigger || c.syncedTrigger_)
            triggers_.erase(std::remove(triggers_.begin(), triggers_.end(), &c), triggers_.end());
    }
    if (c.body_) {
        // Out of Bullet's compound at once: the shape may be freed before the rebuild.
        Rigidbody& rb = *c.body_;
        // Bullet fills the gap with the last child, so the childIndex_ of other colliders can be
        // out of date from here on. compoundDirty_ keeps followWithinBody from using them until
        // the rebuild.
        if (rb.compound_ && c.shape_) rb.compound_->removeChildShape(c.shape_.get());
        // A lone convex shape is used by the body directly, without a compound. The body needs
        // some shape at any time, so a small sphere takes its place.
        if (rb.body_ && rb.body_->getCollisionShape() == c.shape_.get()) {
            if (!rb.empty_) rb.empty_ = std::make_unique<btSphereShape>(0.05f);
            rb.body_->setCollisionShape(rb.empty_.get());
        }
        auto& kids = c.body_->children_;
        kids.erase(std::remove(kids.begin(), kids.end(), &c), kids.end());
        c.body_->compoundDirty_ = true;
        dirty_ = true;
        c.body_ = nullptr;
        c.childIndex_ = -1;
    }
    c.world_ = nullptr;
    c.live_ = false;
}

// Takes the body out of its world but leaves its colliders in children_, so a later rebuild can
// restore it. Joints go first because their constraints refer to the body.
void PhysicsSystem::removeBody(Rigidbody& rb) {
    if (rb.body_) {
        dropJointsOf(rb);
        if (rb.world_) rb.world_->bullet().removeRigidBody(rb.body_.get());
        // Saved so that a body recreated later, for example in another scene, starts with the
        // velocity it had.
        rb.pendingVelocity_ = toGlm(rb.body_->getLinearVelocity());
        rb.pendingAngular_ = toGlm(rb.body_->getAngularVelocity());
        rb.body_.reset();
    }
    rb.compound_.reset();
    rb.world_ = nullptr;
    rb.live_ = false;
    rb.compoundDirty_ = true;
    for (Collider* c : rb.children_) c->live_ = false;
}

void PhysicsSystem::rebuildBody(Rigidbody& rb) {
    // The Bullet body is kept across rebuilds in the same world so that
    // joints holding it stay valid; only its shape, mass and group change.
    PhysicsWorld* world = worldFor(rb.gameObject()->scene());
    if (rb.body_ && rb.world_ != world) removeBody(rb);
    // Bullet fixes the filter group when a body is added, so the body is taken out while group,
    // shape and mass change, and is added again below.
    if (rb.body_) rb.world_->bullet().removeRigidBody(rb.body_.get());
    const Transform& t = rb.transform();
    const btTransform pose = toBt(t.position(), t.rotation());
    const btTransform inverse = pose.inverse();
    auto compound = std::make_unique<btCompoundShape>(false, int(rb.children_.size()));
    for (size_t i = 0; i < rb.children_.size(); ++i) {
        Collider* c = rb.children_[i];
        // Child poses are relative to the body's transform, so the body's origin is also its
        // centre of mass for Bullet, wherever the colliders lie.
        compound->addChildShape(inverse * colliderPose(*c), c->shape_.get());
        c->childIndex_ = int(i);
        c->live_ = true;
    }
    btCollisionShape* shape = compound.get();
    if (rb.children_.size() == 1 && rb.children_[0]->shape_->isConvex() && isIdentity(compound->getChildTransform(0))) {
        // One convex collider at the body's origin is the body's own shape:
        // Bullet sweeps only convex bodies against tunnelling.
        shape = rb.children_[0]->shape_.get();
        compound.reset();
    }
    if (rb.children_.empty()) {
        // A body without colliders still falls and takes forces.
        if (!rb.empty_) rb.empty_ = std::make_unique<btSphereShape>(0.05f);
        shape = rb.empty_.get();
    }
    // Bullet takes a mass of zero to mean immovable, so a body with no positive mass is handled
    // like a kinematic one.
    const bool dynamic = !rb.isKinematic && rb.mass > 0;
    const float mass = dynamic ? rb.mass : 0.f;
    btVector3 inertia(0, 0, 0);
    if (dynamic) shape->calculateLocalInertia(mass, inertia);
    const bool fresh = !rb.body_;
    if (fresh) {
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
        info.m_friction = 0.6f;
        rb.body_ = std::make_unique<btRigidBody>(info);
        rb.body_->setUserPointer(&rb);
        rb.body_->setUserIndex(PhysicsWorld::OwnerBody);
    } else {
        rb.body_->setCollisionShape(shape);
        rb.body_->setMassProps(mass, inertia);
        rb.body_->updateInertiaTensor();
    }
    rb.compound_ = std::move(compound);  // the old shape is no longer referenced
    btRigidBody& b = *rb.body_;
    b.setWorldTransform(pose);
    // Both poses are set together, so that Bullet does not read the difference between them as
    // movement.
    b.setInterpolationWorldTransform(pose);
    int flags = b.getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE);
    // The placeholder sphere must not push anything, so a body without colliders gets no contact
    // response.
    if (rb.children_.empty()) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    int group = rb.selfCollide_ ? int(PhysicsWorld::Dynamic) : int(PhysicsWorld::Ragdoll);
    if (!dynamic) {
        group = PhysicsWorld::KinematicBody;
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
        // Bullet would otherwise put a kinematic body to sleep and miss its later moves.
        b.forceActivationState(DISABLE_DEACTIVATION);
        b.setLinearVelocity(btVector3(0, 0, 0));
        b.setAngularVelocity(btVector3(0, 0, 0));
    } else {
        // Forced, because the ordinary setter does not override the state that keeps a formerly
        // kinematic body awake.
        b.forceActivationState(ACTIVE_TAG);
        b.setDeactivationTime(0);
        // Shells and grenades are small and fast: sweep them so that a step
        // cannot carry one through a wall.
        btVector3 centre;
        btScalar radius = 0;
        shape->getBoundingSphere(centre, radius);
        // A bounding radius of 0.1 gives a threshold of 0.05 per step and a swept sphere of 0.04.
        // The sphere stays inside the bounds, so grazing a surface does not count as a hit.
        b.setCcdMotionThreshold(radius * 0.5f);
        b.setCcdSweptSphereRadius(radius * 0.4f);
    }
    b.setCollisionFlags(flags);
    rb.world_ = world;
    rb.world_->bullet().addRigidBody(&b, group, PhysicsWorld::maskFor(group));
    // A dynamic body that is merely rebuilt keeps its current velocity. The stored one applies
    // only to a new body or one that was kinematic until now, and it is discarded in either case.
    if (dynamic && (fresh || rb.appliedKinematic_)) {
        b.setLinearVelocity(toBt(rb.pendingVelocity_));
        b.setAngularVelocity(toBt(rb.pendingAngular_));
    }
    rb.pendingVelocity_ = rb.pendingAngular_ = glm::vec3(0);
    rb.appliedMass_ = rb.mass;
    rb.appliedKinematic_ = rb.isKinematic;
    // These values are set to differ from the wanted ones, so that syncBody, which called this,
    // applies drag, constraints and gravity again. Adding the body to the world may have replaced
    // its gravity.
    rb.appliedDrag_ = rb.appliedAngularDrag_ = -1;
    rb.appliedConstraints_ = ~0u;
    rb.appliedGravity_ = !rb.useGravity;
    rb.syncedVersion_ = t.version();
    rb.compoundDirty_ = false;
    rb.live_ = true;
    rb.depth_ = 0;
    // Counts the parents, 0 for a root object; writeBack sorts by this so that parents are written
    // before children.
    for (const GameObject* o = rb.gameObject()->parent(); o; o = o->parent()) ++rb.depth_;
    bodiesUnsorted_ = true;
}

// Only records the joint. The constraint is made by a later sync once both bodies exist, so the
// bodies may be joined before they enter a world. Two calls for the same pair give two joints.
void PhysicsSystem::addJoint(Rigidbody& parent, Rigidbody& child, const JointSetup& setup) {
    joints_.push_back({Ref<Rigidbody>(&parent), Ref<Rigidbody>(&child), setup, nullptr, nullptr});
    markDirty();
}

// Removes the constraints but keeps the joint entries with their setup, so syncJoints can recreate
// them when the body returns.
void PhysicsSystem::dropJointsOf(Rigidbody& rb) {
    for (Joint& j : joints_) {
        if (!j.constraint || (j.a.get() != &rb && j.b.get() != &rb)) continue;
        if (j.world) j.world->bullet().removeConstraint(j.constraint.get());
        j.constraint.reset();
        j.world = nullptr;
    }
}

void PhysicsSystem::syncJoints() {
    for (auto it = joints_.begin(); it != joints_.end();) {
        Rigidbody* a = it->a.get();
        Rigidbody* b = it->b.get();
        if (!a || !b) {
            // Bodies already gone took the constraint out with them.
            it = joints_.erase(it);
            continue;
        }
        // A constraint can only link bodies of one world. Until both are there, the joint stays in
        // the list and is tried again at each sync.
        if (!it->constraint && a->body_ && b->body_ && a->world_ == b->world_) {
            const JointSetup& s = it->setup;
            auto c = std::make_unique<btConeTwistConstraint>(*a->body_, *b->body_, toBt(s.anchorInA, s.frameInA),
                                                             toBt(s.anchorInB, s.frameInB));
            // The setup is in degrees and Bullet expects radians, so 30 becomes about 0.524. The
            // last three values are Bullet's softness, bias and relaxation factors.
            c->setLimit(glm::radians(s.swing1), glm::radians(s.swing2), glm::radians(s.twist), 0.9f, 0.3f, 1.f);
            // The flag turns off collision between the two linked bodies, whose shapes usually
            // overlap at the joint.
            a->world_->bullet().addConstraint(c.get(), true);
            it->world = a->world_;
            it->constraint = std::move(c);
        }
        ++it;
    }
}

void PhysicsSystem::syncBody(Rigidbody& rb) {
    // Going between dynamic and immovable changes group and flags and needs a rebuild; going from
    // a mass of 2 to 5 does not and is handled below.
    if (!rb.body_ || rb.compoundDirty_ || rb.isKinematic != rb.appliedKinematic_ ||
        (rb.mass > 0) != (rb.appliedMass_ > 0))
        rebuildBody(rb);
    btRigidBody& b = *rb.body_;
    const bool dynamic = !rb.isKinematic && rb.mass > 0;
    if (dynamic && rb.mass != rb.appliedMass_) {
        btVector3 inertia(0, 0, 0);
        b.getCollisionShape()->calculateLocalInertia(rb.mass, inertia);
        b.setMassProps(rb.mass, inertia);
        b.updateInertiaTensor();
        rb.appliedMass_ = rb.mass;
    }
    if (rb.drag != rb.appliedDrag_ || rb.angularDrag != rb.appliedAngularDrag_) {
        // The game's drag removes drag×dt of the velocity per step; Bullet's
        // damping is a fraction lost per second.
        const float dt = 0.02f;
        // A step keeps 1 / (1 + drag × dt) of the velocity, and raising that to 1 / dt gives what
        // is left after a second. A drag of 1 keeps 0.980 per step, 0.371 after 50 steps, so the
        // damping is about 0.629. Negative drag counts as 0.
        auto toDamping = [dt](float d) { return std::clamp(1.f - std::pow(1.f / (1.f + std::max(d, 0.f) * dt), 1.f / dt), 0.f, 1.f); };
        b.setDamping(toDamping(rb.drag), toDamping(rb.angularDrag));
        rb.appliedDrag_ = rb.drag;
        rb.appliedAngularDrag_ = rb.angularDrag;
    }
    if (rb.constraints != rb.appliedConstraints_) {
        const uint32_t k = rb.constraints;
        using C = RigidbodyConstraints;
        // A factor of 0 cancels forces and impulses along that axis, and 1 leaves them as they
        // are.
        b.setLinearFactor(btVector3(k & C::FreezePositionX ? 0 : 1, k & C::FreezePositionY ? 0 : 1, k & C::FreezePositionZ ? 0 : 1));
        b.setAngularFactor(btVector3(k & C::FreezeRotationX ? 0 : 1, k & C::FreezeRotationY ? 0 : 1, k & C::FreezeRotationZ ? 0 : 1));
        rb.appliedConstraints_ = k;
    }
    if (rb.useGravity != rb.appliedGravity_) {
        if (rb.useGravity) {
            // The flag keeps the world from assigning its own gravity when the body is added, so
            // it must change together with the vector.
            b.setFlags(b.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
            b.setGravity(toBt(Physics::gravity));
        } else {
            b.setFlags(b.getFlags() | BT_DISABLE_WORLD_GRAVITY);
            b.setGravity(btVector3(0, 0, 0));
        }
        rb.appliedGravity_ = rb.useGravity;
    }
    Transform& t = rb.transform();
    // A requested move takes precedence over a changed transform. Only the requested part is
    // replaced, and movedByStep_ tells writeBack to copy the result even for a kinematic body.
    if (rb.hasMoveTarget_ || rb.hasMoveRotation_) {
        btTransform pose = b.getWorldTransform();
        if (rb.hasMoveTarget_) pose.setOrigin(toBt(rb.movePosition_));
        if (rb.hasMoveRotation_) pose.setRotation(toBt(rb.moveRotation_));
        b.setWorldTransform(pose);
        if (dynamic) b.setInterpolationWorldTransform(pose);
        b.activate();
        rb.hasMoveTarget_ = rb.hasMoveRotation_ = false;
        rb.movedByStep_ = true;
    } else if (t.version() != rb.syncedVersion_) {
        // Moved by its transform: kinematic bodies follow (Bullet derives
        // their velocity from the jump), dynamic ones are teleported.
        const btTransform pose = toBt(t.position(), t.rotation());
        b.setWorldTransform(pose);
        if (dynamic) {
            b.setInterpolationWorldTransform(pose);
            b.activate();
        }
        rb.syncedVersion_ = t.version();
    }
    // Forces gathered since the last sync are handed over once and zeroed, so a second sync before
    // the step does not add them again.
    if (rb.pendingForce_ != glm::vec3(0) || rb.pendingTorque_ != glm::vec3(0)) {
        b.applyCentralForce(toBt(rb.pendingForce_));
        b.applyTorque(toBt(rb.pendingTorque_));
        b.activate();
        rb.pendingForce_ = rb.pendingTorque_ = glm::vec3(0);
    }
}

void PhysicsSystem::physicsStep(float dt) {
    unloading_ = nullptr;
    sync();
    // With zero substeps Bullet advances by exactly dt in one go, without splitting or saving up
    // time, so each call is one step.
    for (PhysicsWorld* w : worldList_) w->bullet().stepSimulation(dt, 0, dt);
    ++stepCount_;
    writeBack();
    dispatchContacts();
    dispatchTriggers();
}

void PhysicsSystem::writeBack() {
    if (bodiesUnsorted_) {
        // Parents first: a child's world pose is set after its parent moved.
        std::stable_sort(bodies_.begin(), bodies_.end(), [](Rigidbody* a, Rigidbody* b) { return a->depth_ < b->depth_; });
        bodiesUnsorted_ = false;
    }
    for (Rigidbody* rb : bodies_) {
        if (!rb->body_) continue;
        // Kinematic bodies go where their transform says, unless told to move.
        if (rb->isKinematic ? !rb->movedByStep_ : !rb->body_->isActive()) continue;
        rb->movedByStep_ = false;
        const btTransform& pose = rb->body_->getWorldTransform();
        Transform& t = rb->transform();
        t.SetPositionAndRotation(toGlm(pose.getOrigin()), toGlm(pose.getRotation()));
        // Recording the version marks this change as the system's own; otherwise the next sync
        // would take it for a teleport.
        rb->syncedVersion_ = t.version();
    }
}

void PhysicsSystem::dispatchContacts() {
    struct Begin {
        Ref<Collider> a, b;
        std::vector<ContactPoint> points;  // as seen from a
        glm::vec3 velocityA, velocityB;
    };
    std::vector<Begin> begins;
    // Collects the pairs touching in this step, while begins holds only those that were not
    // touching before. Behaviours are called after the manifolds have been read, so they cannot
    // disturb that loop.
    std::unordered_set<uint64_t> now;
    for (PhysicsWorld* w : worldList_) {
        btDispatcher* d = w->bullet().getDispatcher();
        const int n = d->getNumManifolds();
        for (int i = 0; i < n; ++i) {
            btPersistentManifold* m = d->getManifoldByIndexInternal(i);
            const int points = m->getNumContacts();
            if (points == 0) continue;
            const btCollisionObject* oa = m->getBody0();
            const btCollisionObject* ob = m->getBody1();
            for (int p = 0; p < points; ++p) {
                const btManifoldPoint& pt = m->getContactPoint(p);
                Collider* a = PhysicsWorld::colliderOf(oa, pt.m_index0);
                Collider* b = PhysicsWorld::colliderOf(ob, pt.m_index1);
                if (!a || !b || a == b || !a->live_ || !b->live_) continue;
                // Bullet may list the two objects in either order, so the lower handle goes first:
                // 7 with 3 gives the same key as 3 with 7.
                const bool swap = a->handleIndex() > b->handleIndex();
                const uint64_t key = swap ? pairKey(*b, *a) : pairKey(*a, *b);
                const bool known = touching_.count(key) != 0;
                // A pair begins on real contact and lasts while Bullet keeps
                // any point, so a resting body does not begin again each step.
                if (!known && pt.getDistance() > 0.005f) continue;
                // Further points of a pair seen in this step join its entry. A pair that was
                // touching before has no entry, so the loop finds nothing to add.
                if (!now.insert(key).second) {
                    for (auto& e : begins)
                        if (e.a.get() == a && e.b.get() == b)
                            e.points.push_back({toGlm(pt.getPositionWorldOnB()), toGlm(pt.m_normalWorldOnB), float(pt.getDistance()), a, b});
                    continue;
                }
                if (known) continue;
                // The velocity is taken at the contact point and so includes spin. Colliders
                // without a rigid body count as standing still.
                auto velocityOf = [](const btCollisionObject* o, const btVector3& at) {
                    const btRigidBody* rb = btRigidBody::upcast(o);
                    return rb ? toGlm(rb->getVelocityInLocalPoint(at - rb->getCenterOfMassPosition())) : glm::vec3(0);
                };
                Begin e{Ref<Collider>(a), Ref<Collider>(b), {}, velocityOf(oa, pt.getPositionWorldOnA()),
                        velocityOf(ob, pt.getPositionWorldOnB())};
                e.points.push_back({toGlm(pt.getPositionWorldOnB()), toGlm(pt.m_normalWorldOnB), float(pt.getDistance()), a, b});
                begins.push_back(std::move(e));
            }
        }
    }
    // Done before the callbacks, so the stored set is already complete when they run.
    touching_.swap(now);
    for (auto& e : begins) {
        for (int side = 0; side < 2; ++side) {
            Collider* self = (side == 0 ? e.a : e.b).get();
            Collider* other = (side == 0 ? e.b : e.a).get();
            // The callbacks for the first side may have destroyed either collider, in which case
            // the second side is not told.
            if (!self || !other) break;
            Collision col;
            col.collider = other;
            col.gameObject = other->gameObject();
            col.rigidbody = other->attachedRigidbody();
            col.transform = &other->transform();
            // The receiver's velocity minus the other's: with 3 and -1 along X, the first side
            // gets 4 and the second -4.
            col.relativeVelocity = side == 0 ? e.velocityA - e.velocityB : e.velocityB - e.velocityA;
            for (ContactPoint p : e.points) {
                if (side == 1) {
                    // Bullet's normal points from the second body towards the first, so it is
                    // reversed for the second, and the two colliders change places.
                    p.normal = -p.normal;
                    std::swap(p.thisCollider, p.otherCollider);
                }
                col.contacts.push_back(p);
            }
            forReceivers(*self, [&](Behaviour& b) { b.OnCollisionEnter(col); });
        }
    }
}

namespace {

// Only collects the colliders touching a trigger, each one once, so no behaviour runs while Bullet
// is still testing.
struct TriggerContacts : btCollisionWorld::ContactResultCallback {
    const btCollisionObject* self;
    std::vector<Collider*> found;

    explicit TriggerContacts(const btCollisionObject* s) : self(s) {}

    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                             const btCollisionObjectWrapper* w1, int, int) override {
        if (cp.getDistance() > 0) return 0;
        const btCollisionObjectWrapper* other = w0->getCollisionObject() == self ? w1 : w0;
        Collider* c = PhysicsWorld::colliderOf(other->getCollisionObject(), other->m_index);
        if (c && std::find(found.begin(), found.end(), c) == found.end()) found.push_back(c);
        return 0;
    }
};

}  // namespace

void PhysicsSystem::dispatchTriggers() {
    auto movable = [](Collider& c) { return c.owner_ != nullptr || c.asController() != nullptr; };
    std::unordered_map<uint64_t, TriggerPair> now;
    std::vector<TriggerPair> enters;
    for (size_t i = 0; i < triggers_.size(); ++i) {
        Collider* t = triggers_[i];
        if (!t->object_ || !t->world_ || !t->live_) continue;
        TriggerContacts cb(t->object_.get());
        t->world_->bullet().contactTest(t->object_.get(), cb);
        for (Collider* other : cb.found) {
            // Triggers do not report each other. This also means that a pair has just one key,
            // with the trigger in the high half.
            if (other == t || other->isTrigger || !other->live_) continue;
            // Two things that never move never meet; parts of one body neither.
            if (!movable(*t) && !movable(*other)) continue;
            if (t->owner_ && t->owner_ == other->owner_) continue;
            const uint64_t key = pairKey(*t, *other);
            TriggerPair pair{Ref<Collider>(t), Ref<Collider>(other)};
            if (!triggerPairs_.count(key)) enters.push_back(pair);
            now.emplace(key, pair);
        }
    }
    std::vector<TriggerPair> exits;
    // If A and B were inside before and now B and C are, A leaves and C enters, while B causes no
    // call. Pairs with a destroyed side are dropped without an exit.
    for (auto& [key, pair] : triggerPairs_)
        if (!now.count(key) && pair.trigger && pair.other) exits.push_back(pair);
    // Swapped before delivery, because a callback may remove a collider, and that edits
    // triggerPairs_.
    triggerPairs_.swap(now);
    auto deliver = [](const TriggerPair& p, bool enter) {
        Collider* t = p.trigger.get();
        Collider* o = p.other.get();
        if (!t || !o) return;
        Ref<Collider> otherRef(o);
        forReceivers(*t, [&](Behaviour& b) {
            // Looked up again for each behaviour, since an earlier one may have destroyed the
            // other collider.
            if (Collider* c = otherRef.get()) enter ? b.OnTriggerEnter(*c) : b.OnTriggerExit(*c);
        });
        Ref<Collider> triggerRef(t);
        if (Collider* oc = p.other.get())
            forReceivers(*oc, [&](Behaviour& b) {
                if (Collider* c = triggerRef.get()) enter ? b.OnTriggerEnter(*c) : b.OnTriggerExit(*c);
            });
    };
    // Exits come before enters, so a behaviour that moves from one trigger to another in a single
    // step hears the leave first.
    for (auto& p : exits) deliver(p, false);
    for (auto& p : enters) deliver(p, true);
}

void PhysicsSystem::exitTriggersOf(Collider& c) {
    std::vector<TriggerPair> exits;
    for (auto it = triggerPairs_.begin(); it != triggerPairs_.end();) {
        if (it->second.trigger.get() == &c || it->second.other.get() == &c) {
            // The pair is erased before its callback runs, so dispatchTriggers cannot report the
            // same exit again.
            exits.push_back(it->second);
            it = triggerPairs_.erase(it);
        } else {
            ++it;
        }
    }
    // The collider is leaving for good: only the side that stays hears it.
    for (auto& p : exits) {
        Collider* t = p.trigger.get();
        Collider* o = p.other.get();
        if (!t || !o) continue;
        Collider& stays = t == &c ? *o : *t;
        // A collider that is itself about to be destroyed, directly or through a parent, is not
        // told either.
        if (stays.destroyPending() || pendingRemoval(stays.gameObject())) continue;
        forReceivers(stays, [&](Behaviour& b) { b.OnTriggerExit(c); });
    }
}

}  // namespace gw
