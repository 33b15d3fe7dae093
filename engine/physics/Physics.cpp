/*
 * Answers ray, sphere overlap and sphere sweep queries against the worlds of the running
 * PhysicsSystem. A query first gives the system a chance to sync, turns its layer mask and trigger
 * choice into a QueryFilter, then runs the test once per world and maps Bullet's objects back to
 * colliders. The results are merged across worlds, either into the single nearest hit or into one
 * sorted list. Unusable input, or no running system, yields an empty result rather than an error.
 */
#include "engine/physics/Physics.h"

#include <algorithm>

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"

namespace gw {

namespace {

// Bullet's broadphase misbehaves on rays of astronomic length.
constexpr float kMaxRayLength = 1e5f;

QueryFilter filterFor(uint32_t mask, QueryTriggerInteraction triggers) {
    const bool hitTriggers = triggers == QueryTriggerInteraction::Collide ||
                             (triggers == QueryTriggerInteraction::UseGlobal && Physics::queriesHitTriggers);
    return {mask, hitTriggers, nullptr};
}

PhysicsSystem* readySystem() {
    PhysicsSystem* s = Engine::currentSystem<PhysicsSystem>();
    if (s) s->syncIfNeeded();
    return s;
}

// Leaves dir with unit length and maxDistance finite, so the end point can be computed even for an
// infinite ray. The negated comparison also turns away a NaN distance.
bool normalizeRay(const glm::vec3& direction, float& maxDistance, glm::vec3& dir) {
    const float len = glm::length(direction);
    if (len < 1e-6f || !(maxDistance > 0)) return false;
    dir = direction / len;
    maxDistance = std::min(maxDistance, kMaxRayLength);
    return true;
}

// Needs a collider that is still on a game object. The distance comes from the caller in world
// units, since Bullet reports only a fraction of the ray.
void fill(RaycastHit& hit, Collider* c, const btVector3& point, const btVector3& normal, float distance) {
    hit.point = toGlm(point);
    hit.normal = glm::normalize(toGlm(normal));
    hit.distance = distance;
    hit.collider = c;
    hit.rigidbody = c->attachedRigidbody();
    hit.transform = &c->transform();
    hit.gameObject = c->gameObject();
    hit.tag = c->gameObject()->tag;
}

// For a compound, Bullet passes the child's number in the triangle index, which lets colliderOf
// pick the right collider of a body. Shapes that report no local info give -1.
int childOf(const btCollisionWorld::LocalShapeInfo* info) { return info ? info->m_triangleIndex : -1; }

// A ray starting inside a convex shape reports that shape at fraction 0;
// such a hit is the ray leaving, not meeting, and is dropped.
bool startsInside(float fraction) { return fraction <= 0; }

struct ClosestRay : btCollisionWorld::RayResultCallback {
    // Held by reference, so the filter must outlive the callback; the queries keep both on their
    // stack.
    const QueryFilter& filter;
    Collider* collider = nullptr;
    btVector3 normal;

    explicit ClosestRay(const QueryFilter& f) : filter(f) {
        m_flags = btTriangleRaycastCallback::kF_FilterBackfaces;
    }
    bool needsCollision(btBroadphaseProxy* proxy) const override { return filter.mayPass(proxy); }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override {
        Collider* c = PhysicsWorld::colliderOf(r.m_collisionObject, childOf(r.m_localShapeInfo));
        // Returning the unchanged fraction does not shorten the ray, so a rejected collider cannot
        // hide an accepted one behind it.
        if (!filter.accepts(c) || startsInside(r.m_hitFraction) || r.m_hitFraction > m_closestHitFraction)
            return m_closestHitFraction;
        m_closestHitFraction = r.m_hitFraction;
        m_collisionObject = r.m_collisionObject;
        collider = c;
        // Bullet may hand over the normal in the object's own space; only the rotation is applied,
        // because a direction has no position.
        normal = normalInWorld ? r.m_hitNormalLocal : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        return r.m_hitFraction;
    }
};

struct AllRays : btCollisionWorld::RayResultCallback {
    const QueryFilter& filter;
    btVector3 from, to;
    std::vector<RaycastHit>& out;

    AllRays(const QueryFilter& f, const btVector3& a, const btVector3& b, std::vector<RaycastHit>& o)
        : filter(f), from(a), to(b), out(o) {
        m_flags = btTriangleRaycastCallback::kF_FilterBackfaces;
    }
    bool needsCollision(btBroadphaseProxy* proxy) const override { return filter.mayPass(proxy); }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override {
        Collider* c = PhysicsWorld::colliderOf(r.m_collisionObject, childOf(r.m_localShapeInfo));
        // m_closestHitFraction is left at its starting value of 1 throughout, so Bullet goes on
        // testing the full length of the ray after a hit.
        if (!filter.accepts(c) || startsInside(r.m_hitFraction)) return m_closestHitFraction;
        const btVector3 n = normalInWorld ? r.m_hitNormalLocal
                                          : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        RaycastHit hit;
        // With a ray of length 10 and a fraction of 0.25, the point lies a quarter of the way
        // along and the distance is 2.5.
        fill(hit, c, from.lerp(to, r.m_hitFraction), n, float(r.m_hitFraction * (to - from).length()));
        out.push_back(std::move(hit));
        m_collisionObject = r.m_collisionObject;
        return m_closestHitFraction;  // keep going for the rest
    }
};

struct SphereContacts : btCollisionWorld::ContactResultCallback {
    const QueryFilter& filter;
    const btCollisionObject* self;
    std::vector<Collider*>& out;

    SphereContacts(const QueryFilter& f, const btCollisionObject* s, std::vector<Collider*>& o) : filter(f), self(s), out(o) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override { return filter.mayPass(proxy); }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                             const btCollisionObjectWrapper* w1, int, int) override {
        // Bullet also reports points that are close but still apart; a positive distance means the
        // surfaces do not touch.
        if (cp.getDistance() > 0) return 0;
        const btCollisionObjectWrapper* other = w0->getCollisionObject() == self ? w1 : w0;
        Collider* c = PhysicsWorld::colliderOf(other->getCollisionObject(), other->m_index);
        // One pair can report several points, often in a row, so the last entry is compared before
        // the whole list is searched. The list is shared between worlds.
        if (filter.accepts(c) && (out.empty() || out.back() != c) && std::find(out.begin(), out.end(), c) == out.end())
            out.push_back(c);
        return 0;
    }
};

}  // namespace

bool Physics::Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit, float maxDistance,
                      uint32_t layerMask, QueryTriggerInteraction triggers) {
    PhysicsSystem* s = readySystem();
    glm::vec3 dir;
    if (!s || !normalizeRay(direction, maxDistance, dir)) return false;
    const QueryFilter filter = filterFor(layerMask, triggers);
    const btVector3 from = toBt(origin), to = toBt(origin + dir * maxDistance);
    // 2 lies beyond any valid fraction, so a final value of at most 1 means that some world was
    // hit. If two worlds report 0.5 and 0.25 on a ray of 100, the second overwrites the first and
    // the distance is 25.
    float best = 2;
    for (PhysicsWorld* w : s->worlds()) {
        ClosestRay cb(filter);
        w->bullet().rayTest(from, to, cb);
        // On a tie the earlier world wins. The caller's hit is written only for a better result,
        // so a miss leaves it untouched.
        if (!cb.collider || cb.m_closestHitFraction >= best) continue;
        best = float(cb.m_closestHitFraction);
        fill(hit, cb.collider, from.lerp(to, cb.m_closestHitFraction), cb.normal, best * maxDistance);
    }
    return best <= 1;
}

bool Physics::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, uint32_t layerMask,
                      QueryTriggerInteraction triggers) {
    RaycastHit hit;
    return Raycast(origin, direction, hit, maxDistance, layerMask, triggers);
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, uint32_t layerMask,
                      QueryTriggerInteraction triggers) {
    return Raycast(ray.origin, ray.direction, hit, maxDistance, layerMask, triggers);
}

std::vector<RaycastHit> Physics::RaycastAll(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                            uint32_t layerMask, QueryTriggerInteraction triggers) {
    std::vector<RaycastHit> out;
    PhysicsSystem* s = readySystem();
    glm::vec3 dir;
    if (!s || !normalizeRay(direction, maxDistance, dir)) return out;
    const QueryFilter filter = filterFor(layerMask, triggers);
    const btVector3 from = toBt(origin), to = toBt(origin + dir * maxDistance);
    for (PhysicsWorld* w : s->worlds()) {
        AllRays cb(filter, from, to, out);
        w->bullet().rayTest(from, to, cb);
    }
    // Bullet reports hits in no useful order and the worlds are appended one after another, so the
    // merged list is sorted here. Hits at equal distance keep the order they were found in.
    std::stable_sort(out.begin(), out.end(), [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    return out;
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, uint32_t layerMask,
                                            QueryTriggerInteraction triggers) {
    return RaycastAll(ray.origin, ray.direction, maxDistance, layerMask, triggers);
}

std::vector<Collider*> Physics::OverlapSphere(const glm::vec3& center, float radius, uint32_t layerMask,
                                              QueryTriggerInteraction triggers) {
    std::vector<Collider*> out;
    PhysicsSystem* s = readySystem();
    if (!s || !(radius > 0)) return out;
    const QueryFilter filter = filterFor(layerMask, triggers);
    btSphereShape sphere(radius);
    // The probe and its sphere live on the stack and are never added to a world; contactTest takes
    // the probe as it stands.
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), toBt(center)));
    for (PhysicsWorld* w : s->worlds()) {
        SphereContacts cb(filter, &probe, out);
        w->bullet().contactTest(&probe, cb);
    }
    // Ordering by creation makes the result independent of the order in which Bullet visits its
    // objects.
    std::sort(out.begin(), out.end(), [](const Collider* a, const Collider* b) { return a->creationOrder() < b->creationOrder(); });
    return out;
}

bool Physics::CheckSphere(const glm::vec3& center, float radius, uint32_t layerMask, QueryTriggerInteraction triggers) {
    // Builds the full overlap list, so its cost and its filtering are those of OverlapSphere.
    return !OverlapSphere(center, radius, layerMask, triggers).empty();
}

bool Physics::SphereCast(const glm::vec3& origin, float radius, const glm::vec3& direction, RaycastHit& hit,
                         float maxDistance, uint32_t layerMask, QueryTriggerInteraction triggers) {
    PhysicsSystem* s = readySystem();
    glm::vec3 dir;
    if (!s || !(radius > 0) || !normalizeRay(direction, maxDistance, dir)) return false;
    const QueryFilter filter = filterFor(layerMask, triggers);
    btSphereShape sphere(radius);
    float best = 2;
    for (PhysicsWorld* w : s->worlds()) {
        SweepHit sh;
        if (!w->sweep(sphere, toBt(origin), toBt(origin + dir * maxDistance), btQuaternion::getIdentity(), filter, sh))
            continue;
        // Fractions are comparable between worlds because each one sweeps the same path; the same
        // starting value of 2 marks a miss as in Raycast.
        if (sh.fraction >= best) continue;
        best = sh.fraction;
        fill(hit, sh.collider, sh.point, sh.normal, best * maxDistance);
    }
    return best <= 1;
}

void Physics::SyncTransforms() {
    // Runs a sync outright, whereas the queries go through syncIfNeeded.
    if (auto* s = Engine::currentSystem<PhysicsSystem>()) s->sync();
}

}  // namespace gw
