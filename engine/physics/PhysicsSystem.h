#pragma once

// The physics layer: a Bullet world per loaded scene, stepped at the fixed
// step, with contact and trigger callbacks after each step. A callback goes
// to the behaviours of the collider's object and of every object above it.
//
// Install once, before systems that read poses after the step (animation,
// navigation): `engine.addSystem<PhysicsSystem>();`. Colliders and bodies
// attached before it was installed join when it is.
#include <map>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/EngineSystem.h"
#include "engine/core/GameObject.h"
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"
#include "engine/physics/JointSetup.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"

namespace gw {

class Rigidbody;

class PhysicsSystem : public EngineSystem {
public:
    ~PhysicsSystem() override;
    const char* systemName() const override { return "Physics"; }

    void physicsStep(float dt) override;
    void sceneLoaded(Scene& scene) override;
    void sceneUnloading(Scene& scene) override;
    void adopt(Component& c) override;

    // Brings the worlds in line with fields and transforms changed since the
    // last step; queries call it when something was added or changed shape.
    void sync();
    void syncIfNeeded() {
        if (dirty_) sync();
    }
    void markDirty() { dirty_ = true; }
    void markStructureDirty() { dirty_ = structureDirty_ = true; }

    PhysicsWorld* worldFor(Scene* scene);  // made on first use
    const std::vector<PhysicsWorld*>& worlds() const { return worldList_; }

    // Registration from the components.
    void add(Collider& c);
    void remove(Collider& c, bool notify = true);
    void add(Rigidbody& rb);
    void remove(Rigidbody& rb);
    // Joins two bodies; the joint lives while both do and is rebuilt when
    // they come back after a deactivation.
    void addJoint(Rigidbody& parent, Rigidbody& child, const JointSetup& setup);
    size_t jointCount() const { return joints_.size(); }

    int stepCount() const { return stepCount_; }

    // Where the collider's shape stands in the world.
    static btTransform poseOf(const Collider& c);

    // Calls `fn` on every behaviour of an active object, over a snapshot so
    // that the callbacks may add, remove or deactivate freely.
    template <class Fn>
    static void forBehaviours(GameObject* go, Fn&& fn) {
        if (!go || !go->activeInHierarchy()) return;
        std::vector<Ref<Behaviour>> targets;
        for (const auto& c : go->components())
            if (c->isBehaviour()) targets.emplace_back(static_cast<Behaviour*>(c.get()));
        for (auto& ref : targets) {
            Behaviour* b = ref.get();
            if (b && !b->destroyPending() && b->gameObject()->activeInHierarchy()) fn(*b);
        }
    }

private:
    friend class Rigidbody;
    friend class CharacterController;

    bool isLive(const Collider& c) const;
    bool isLive(const Rigidbody& rb) const;
    Rigidbody* ownerOf(Collider& c) const;
    void syncCollider(Collider& c);
    void syncBody(Rigidbody& rb);
    void detachCollider(Collider& c);
    void placeStandalone(Collider& c, PhysicsWorld& w);
    void followWithinBody(Collider& c);
    void rebuildBody(Rigidbody& rb);
    void removeBody(Rigidbody& rb);
    void writeBack();
    void dispatchContacts();
    void dispatchTriggers();
    void exitTriggersOf(Collider& c);
    void dropWorld(Scene* scene);
    void syncJoints();
    void dropJointsOf(Rigidbody& rb);

    std::map<Scene*, std::unique_ptr<PhysicsWorld>> worldsByScene_;
    std::vector<PhysicsWorld*> worldList_;
    std::vector<Collider*> colliders_;
    std::vector<Rigidbody*> bodies_;
    std::vector<Collider*> triggers_;
    const Scene* unloading_ = nullptr;
    uint64_t nextOrder_ = 1;
    bool dirty_ = true;
    bool structureDirty_ = true;
    bool bodiesUnsorted_ = true;
    int stepCount_ = 0;

    struct TriggerPair {
        Ref<Collider> trigger, other;
    };
    struct Joint {
        Ref<Rigidbody> a, b;
        JointSetup setup;
        std::unique_ptr<btTypedConstraint> constraint;
        PhysicsWorld* world;
    };
    std::vector<Joint> joints_;
    std::unordered_map<uint64_t, TriggerPair> triggerPairs_;
    std::unordered_set<uint64_t> touching_;
};

}  // namespace gw
