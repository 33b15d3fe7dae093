#include "engine/physics/PhysicsWorld.h"

#include "engine/core/GameObject.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"

namespace gw {

bool QueryFilter::accepts(const Collider* c) const {
    if (!c || !c->live_ || !c->enabled_) return false;
    if (c->isTrigger && !triggers) return false;
    const GameObject* go = c->gameObject();
    if (!go->activeInHierarchy()) return false;
    if (!(layerMask & LayerMask::Of(go->layer))) return false;
    if (ignoreTreeOf) {
        const GameObject* root = ignoreTreeOf->gameObject();
        for (const GameObject* o = go; o; o = o->parent())
            if (o == root) return false;
    }
    return true;
}

int QueryFilter::queryBits(const Collider& c) { return (c.gameObject()->layer & 31) | (c.isTrigger ? 32 : 0); }

bool QueryFilter::mayPass(const btBroadphaseProxy* proxy) const {
    auto* obj = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (obj->getUserIndex() == PhysicsWorld::OwnerBody) return true;
    if (obj->getUserIndex() != PhysicsWorld::OwnerCollider) return false;
    if (ignoreTreeOf) return accepts(static_cast<const Collider*>(obj->getUserPointer()));
    // In a world means live and enabled: every change that ends either marks
    // the worlds for a sync, which queries run first.
    const int bits = obj->getUserIndex2();
    return (layerMask & LayerMask::Of(bits & 31)) && (triggers || !(bits & 32));
}

namespace {

// Bullet's default pools hold 4096 contacts and pair algorithms (4 MB, all
// touched as they are linked up) per world; a level keeps a few hundred
// pairs in touch. Past the pool Bullet takes more from the heap, so a bigger
// pile-up still works, only its extra pairs are allocated one by one.
btDefaultCollisionConstructionInfo poolSizes() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = 512;
    info.m_defaultMaxCollisionAlgorithmPoolSize = 512;
    return info;
}

}  // namespace

PhysicsWorld::PhysicsWorld(Scene* scene)
    : scene_(scene),
      config_(std::make_unique<btDefaultCollisionConfiguration>(poolSizes())),
      dispatcher_(std::make_unique<btCollisionDispatcher>(config_.get())),
      broadphase_(std::make_unique<btDbvtBroadphase>()),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      world_(std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(), config_.get())) {
    world_->setGravity(toBt(Physics::gravity));
}

PhysicsWorld::~PhysicsWorld() {
    // Whatever is still in the world belongs to components; take it out so
    // that Bullet does not touch it while tearing down.
    for (int i = world_->getNumConstraints() - 1; i >= 0; --i) world_->removeConstraint(world_->getConstraint(i));
    auto& objs = world_->getCollisionObjectArray();
    for (int i = objs.size() - 1; i >= 0; --i) world_->removeCollisionObject(objs[i]);
}

Collider* PhysicsWorld::colliderOf(const btCollisionObject* obj, int childIndex) {
    if (!obj) return nullptr;
    if (obj->getUserIndex() == PhysicsWorld::OwnerCollider) return static_cast<Collider*>(obj->getUserPointer());
    if (obj->getUserIndex() == PhysicsWorld::OwnerBody) {
        auto* rb = static_cast<Rigidbody*>(obj->getUserPointer());
        const auto& kids = rb->children_;
        if (kids.empty()) return nullptr;
        if (childIndex < 0 || childIndex >= int(kids.size())) return kids.size() == 1 ? kids[0] : nullptr;
        return kids[size_t(childIndex)];
    }
    return nullptr;
}

int PhysicsWorld::maskFor(int group) {
    switch (group) {
    case Static: return btBroadphaseProxy::AllFilter & ~(Static | Kinematic | Trigger);
    case Kinematic: return btBroadphaseProxy::AllFilter & ~(Static | Kinematic | KinematicBody | Trigger);
    case KinematicBody: return btBroadphaseProxy::AllFilter & ~(Kinematic | KinematicBody | Trigger);
    case Trigger: return 0;
    case Ragdoll: return btBroadphaseProxy::AllFilter & ~(Ragdoll | Trigger);
    default: return btBroadphaseProxy::AllFilter & ~Trigger;
    }
}

namespace {

struct SweepCallback : btCollisionWorld::ConvexResultCallback {
    const QueryFilter& filter;
    btVector3 direction;
    SweepHit best;
    bool found = false;

    SweepCallback(const QueryFilter& f, const btVector3& dir) : filter(f), direction(dir) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override { return filter.mayPass(proxy); }

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorld) override {
        const int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        Collider* c = PhysicsWorld::colliderOf(r.m_hitCollisionObject, child);
        if (!filter.accepts(c)) return m_closestHitFraction;
        btVector3 n = normalInWorld ? r.m_hitNormalLocal
                                    : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        // A surface the shape already touches and moves along or away from
        // must not stop it, or nothing could slide along a floor.
        if (n.dot(direction) >= -1e-4f) return m_closestHitFraction;
        if (r.m_hitFraction > m_closestHitFraction) return m_closestHitFraction;
        m_closestHitFraction = r.m_hitFraction;
        best = {float(r.m_hitFraction), r.m_hitPointLocal, n.normalized(), c};
        found = true;
        return r.m_hitFraction;
    }
};

}  // namespace

bool PhysicsWorld::sweep(const btConvexShape& shape, const btVector3& from, const btVector3& to,
                         const btQuaternion& rotation, const QueryFilter& filter, SweepHit& hit) {
    const btVector3 delta = to - from;
    if (delta.length2() < 1e-12f) return false;
    SweepCallback cb(filter, delta.normalized());
    world_->convexSweepTest(&shape, btTransform(rotation, from), btTransform(rotation, to), cb, 0);
    if (!cb.found) return false;
    hit = cb.best;
    return true;
}

}  // namespace gw
