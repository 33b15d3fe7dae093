#pragma once

#include <cstdint>
#include <memory>

#include <btBulletDynamicsCommon.h>

namespace gw {

class Scene;
class Collider;
class Rigidbody;

struct SweepHit {
    float fraction = 1;
    btVector3 point{0, 0, 0};
    btVector3 normal{0, 0, 0};
    Collider* collider = nullptr;
};

// What a query may find.
struct QueryFilter {
    uint32_t layerMask = 0xFFFFFFFFu;
    bool triggers = true;
    const Collider* ignoreTreeOf = nullptr;  // skips this collider's object and everything below it

    bool accepts(const Collider* c) const;
    // The broadphase test: a lone collider is judged from what its Bullet
    // object carries, without touching the component; a body passes and its
    // colliders are judged one by one on a hit.
    bool mayPass(const btBroadphaseProxy* proxy) const;
    // What mayPass reads: layer in the low five bits, trigger above them.
    static int queryBits(const Collider& c);
};

// Bullet's pieces for one scene. Collision groups keep static objects and
// character controllers from testing each other; a kinematic body does test
// static ones, without response, so that an animated part hears what it walks
// into. Triggers are tested by hand.
class PhysicsWorld {
public:
    // Ragdoll parts are dynamic bodies that skip one another; Kinematic is a
    // character controller, KinematicBody a kinematic Rigidbody.
    enum Group : int { Dynamic = 1, Static = 2, Kinematic = 4, Ragdoll = 8, KinematicBody = 16, Trigger = 64 };
    // User index of a Bullet object: what its user pointer is.
    enum Owner : int { OwnerCollider = 1, OwnerBody = 2 };

    explicit PhysicsWorld(Scene* scene);
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    Scene* scene() const { return scene_; }
    btDiscreteDynamicsWorld& bullet() { return *world_; }

    // Which collider a Bullet hit means; child index selects in a compound.
    static Collider* colliderOf(const btCollisionObject* obj, int childIndex);
    static int maskFor(int group);

    // First collider the shape touches moving from `from` to `to`, ignoring
    // surfaces it is moving away from (so a shape resting on a floor slides).
    bool sweep(const btConvexShape& shape, const btVector3& from, const btVector3& to, const btQuaternion& rotation,
               const QueryFilter& filter, SweepHit& hit);

private:
    Scene* scene_;
    std::unique_ptr<btDefaultCollisionConfiguration> config_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btDbvtBroadphase> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> world_;
};

}  // namespace gw
