/*
 * Turns a requested motion into a new position, contact flags, a velocity and hit callbacks by
 * sweeping a capsule through the physics world. Move syncs the world first, runs up to three
 * slides on one Pass, which gathers position, flags and touches, then writes the result to the
 * transform and the Bullet object. isGrounded carries over between calls: steps are climbed only
 * if the previous Move ended on ground.
 */
#include "engine/physics/CharacterController.h"

#include <algorithm>
#include <cmath>

#include <btBulletCollisionCommon.h>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"

namespace gw {

std::unique_ptr<btCollisionShape> CharacterController::createShape(const glm::vec3&) const {
    const float skin = std::max(skinWidth, 0.f);
    // Scale is ignored. Radius 0.5, height 2 and skin 0.08 give a capsule of radius 0.58 and
    // height 2.16.
    return CapsuleCollider::makeCapsule(radius + skin, std::max(height, 2 * radius) + 2 * skin, 1);
}

// One Move: a lift by the step height, the horizontal slide, then the drop
// back down, as stairs need.
struct CharacterController::Pass {
    CharacterController& cc;
    PhysicsWorld& world;
    const btConvexShape& shape;
    QueryFilter filter;
    float walkableY;
    float stepTopY;  // an edge touched below this while landing is a stair's nose: stand on it
    glm::vec3 pos;
    uint32_t flags = CollisionFlags::None;
    std::vector<Touch> touches;

    bool standsOn(const SweepHit& hit, bool landing) const {
        const float ny = float(hit.normal.y());
        if (ny >= walkableY) return true;
        // Rejects walls, overhangs and edges above step height. When Move is not stepping,
        // stepTopY is -1e30, so no steep contact passes.
        if (!landing || ny <= 0.05f || float(hit.point.y()) > stepTopY) return false;
        // A round capsule meets a stair's nose at a slant. Look just past the
        // contact: a flat top there means a stair, a slant means a steep slope.
        btVector3 inward(-hit.normal.x(), 0, -hit.normal.z());
        if (inward.length2() < 1e-8f) return false;
        inward.normalize();
        // The ray runs from 0.05 above the contact to 0.10 below it, 0.03 further in.
        const btVector3 from = hit.point + inward * 0.03f + btVector3(0, 0.05f, 0);
        const btVector3 to = from - btVector3(0, 0.15f, 0);
        btCollisionWorld::ClosestRayResultCallback ray(from, to);
        ray.m_collisionFilterGroup = PhysicsWorld::Dynamic;
        ray.m_collisionFilterMask = PhysicsWorld::Static | PhysicsWorld::Dynamic;
        world.bullet().rayTest(from, to, ray);
        return ray.hasHit() && ray.m_hitNormalWorld.y() >= walkableY;
    }

    void touch(const SweepHit& hit, bool landing) {
        const glm::vec3 n = toGlm(hit.normal);
        if (standsOn(hit, landing)) flags |= CollisionFlags::Below;
        else if (n.y < -0.5f) flags |= CollisionFlags::Above;
        else flags |= CollisionFlags::Sides;
        // A collider met again still adds its flags above, but keeps its first contact point and
        // is reported once.
        for (const Touch& t : touches)
            if (t.collider == hit.collider) return;
        touches.push_back({hit.collider, toGlm(hit.point), n});
    }

    // Moves along `motion`, sliding on what it meets. Returns the distance covered.
    float slide(glm::vec3 motion, bool landing, int iterations = 4) {
        const glm::vec3 from = pos;
        // Each round spends the motion up to one surface and redirects the rest; whatever remains
        // after the last round is dropped.
        for (int i = 0; i < iterations; ++i) {
            const float len = glm::length(motion);
            if (len < 1e-5f) break;
            const glm::vec3 dir = motion / len;
            // Looking skinWidth further than the move keeps that gap even
            // when a move would end just short of a surface.
            const float reach = len + cc.skinWidth;
            SweepHit hit;
            if (!world.sweep(shape, toBt(pos), toBt(pos + dir * reach), btQuaternion::getIdentity(), filter, hit)) {
                pos += motion;
                break;
            }
            glm::vec3 n = toGlm(hit.normal);
            // Keep skinWidth between the capsule and the surface, measured along its normal.
            const float approach = std::max(-glm::dot(dir, n), 0.1f);
            // With skin 0.08 and a hit 0.5 away, a head-on move travels 0.42. At approach 0.5 it
            // backs off 0.16 and travels 0.34, which leaves the same gap along the normal.
            const float travel = std::clamp(hit.fraction * reach - cc.skinWidth / approach, 0.f, len);
            if (travel >= len && hit.fraction * reach - len >= cc.skinWidth / approach - 1e-5f) {
                pos += motion;  // the surface lies beyond the gap: not touched
                break;
            }
            pos += dir * travel;
            touch(hit, landing);
            const bool walkable = standsOn(hit, landing);
            // Ends the drop on ground that can be stood on; sliding the remainder would creep down
            // every gentle slope.
            if (landing && walkable) break;
            glm::vec3 rest = motion - dir * travel;
            // Nearly vertical normals are left out because their horizontal part is too short to
            // normalise.
            if (!landing && !walkable && std::abs(n.y) < 0.999f) {
                // Too steep to climb: treat it as a wall so the slide never lifts.
                n = glm::normalize(glm::vec3(n.x, 0, n.z));
            }
            // Removes the part pointing into the surface: a rest of (1, 0, -1) against normal (0,
            // 0, 1) becomes (1, 0, 0).
            motion = rest - n * glm::dot(rest, n);
        }
        return glm::length(pos - from);
    }
};

uint32_t CharacterController::Move(const glm::vec3& motion) {
    // Cleared first, so the early returns below report no velocity.
    velocity_ = glm::vec3(0);
    GameObject* go = gameObject();
    if (!enabled() || !go || !go->activeInHierarchy()) return CollisionFlags::None;
    Transform& t = transform();
    if (system_) system_->syncIfNeeded();
    if (!system_ || !world_ || !object_ || !shape_) {
        // Without a world to sweep in, the motion is applied in full and touches nothing.
        t.position(t.position() + motion);
        return CollisionFlags::None;
    }
    if (glm::length(motion) < minMoveDistance) {
        collisionFlags = CollisionFlags::None;
        isGrounded = false;
        return collisionFlags;
    }
    const glm::vec2 size(radius, height);
    // The swept capsule has no skin, unlike the one from createShape, and is rebuilt only when
    // radius or height changes.
    if (!sweepShape_ || size != sweepShapeSize_) {
        sweepShape_ = CapsuleCollider::makeCapsule(radius, std::max(height, 2 * radius), 1);
        sweepShapeSize_ = size;
    }
    const glm::vec3 start = t.position() + center;
    // A limit of 45 degrees gives about 0.707, the least upward normal component that counts as
    // walkable.
    const float slopeCos = std::cos(glm::radians(std::clamp(slopeLimit, 0.f, 90.f)));
    const glm::vec3 horizontal(motion.x, 0, motion.z);
    const bool stepping = isGrounded && glm::length(horizontal) > 1e-6f && stepOffset > 0;
    const float bottom = start.y - std::max(height * 0.5f, radius);
    Pass pass{*this,
              *world_,
              static_cast<const btConvexShape&>(*sweepShape_),
              QueryFilter{LayerMask::All, false, this},
              std::max(slopeCos, 0.01f),
              stepping ? bottom + stepOffset : -1e30f,
              start,
              CollisionFlags::None,
              {}};

    const float rise = (stepping ? stepOffset : 0.f) + std::max(motion.y, 0.f);
    float lifted = 0;
    if (rise > 0) {
        const float before = pass.pos.y;
        pass.slide({0, rise, 0}, false, 1);
        // Counts only the step's share of the rise, which the drop must undo. With motion.y 0.2
        // and a step of 0.3, a ceiling that stops the rise at 0.4 leaves 0.2.
        lifted = std::max(pass.pos.y - before - std::max(motion.y, 0.f), 0.f);
    }
    pass.slide(horizontal, false);
    const float drop = lifted + std::max(-motion.y, 0.f);
    if (drop > 0) pass.slide({0, -drop, 0}, true);

    t.position(pass.pos - center);
    // Moves the Bullet object and its bounding box at once, so later queries meet the controller
    // at its new place.
    object_->setWorldTransform(PhysicsSystem::poseOf(*this));
    world_->bullet().updateSingleAabb(object_.get());
    syncedVersion_ = t.version();
    collisionFlags = pass.flags;
    isGrounded = (pass.flags & CollisionFlags::Below) != 0;
    const float dt = Time::deltaTime();
    // Uses the distance really covered, so pushing against a wall gives no speed into it; a zero
    // frame time leaves velocity at zero.
    if (dt > 0) velocity_ = (pass.pos - start) / dt;

    if (!pass.touches.empty()) {
        const float length = glm::length(motion);
        const glm::vec3 dir = length > 0 ? motion / length : glm::vec3(0);
        std::vector<std::pair<Ref<Collider>, Touch>> hits;
        // Handlers may destroy colliders, so each is held by a Ref and looked up again before
        // every call.
        for (const Touch& touch : pass.touches) hits.emplace_back(Ref<Collider>(touch.collider), touch);
        PhysicsSystem::forBehaviours(go, [&](Behaviour& b) {
            for (auto& [ref, touch] : hits) {
                Collider* c = ref.get();
                if (!c) continue;
                ControllerColliderHit hit{this, c, c->gameObject(), c->attachedRigidbody(), &c->transform(),
                                          touch.point, touch.normal, dir, length};
                b.OnControllerColliderHit(hit);
            }
        });
    }
    return collisionFlags;
}

}  // namespace gw
