#include "engine/physics/Collider.h"

#include <btBulletCollisionCommon.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"

namespace gw {

Collider::Collider() = default;

Collider::~Collider() {
    // Past onDetach the object tree may be half gone: no callbacks from here.
    if (system_) system_->remove(*this, false);
}

void Collider::onAttach() {
    if (auto* s = Engine::currentSystem<PhysicsSystem>()) s->add(*this);
}

void Collider::onDetach() {
    if (system_) system_->remove(*this);
}

void Collider::onActivityChanged() {
    if (system_) system_->markDirty();
}

void Collider::enabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    if (system_) system_->markDirty();
}

Rigidbody* Collider::attachedRigidbody() const {
    if (body_) return body_;
    // A collider in a world knows its body; a search is only for the others.
    if (live_) return owner_;
    return GetComponentInParent<Rigidbody>();
}

Bounds Collider::bounds() const {
    const Transform& t = transform();
    std::unique_ptr<btCollisionShape> made;
    const btCollisionShape* shape = shape_.get();
    if (!shape) {
        made = createShape(t.lossyScale());
        shape = made.get();
    }
    const glm::vec3 origin = t.TransformPoint(center);
    if (!shape) return {origin, origin};
    btVector3 lo, hi;
    shape->getAabb(toBt(origin, t.rotation()), lo, hi);
    return {toGlm(lo), toGlm(hi)};
}

const glm::vec3 Collider::kBoxCorners[8] = {
    {-1, -1, -1}, {1, -1, -1}, {1, -1, 1}, {-1, -1, 1}, {-1, 1, -1}, {1, 1, -1}, {1, 1, 1}, {-1, 1, 1},
};

void Collider::appendBox(const glm::vec3 (&corners)[8], std::vector<glm::vec3>& out) {
    // Wound so that the top faces upward, as Recast expects of walkable ground.
    static constexpr int kQuads[6][4] = {{4, 7, 6, 5}, {0, 1, 2, 3}, {0, 4, 5, 1}, {1, 5, 6, 2}, {2, 6, 7, 3}, {3, 7, 4, 0}};
    for (const auto& q : kQuads) {
        out.insert(out.end(), {corners[q[0]], corners[q[1]], corners[q[2]]});
        out.insert(out.end(), {corners[q[0]], corners[q[2]], corners[q[3]]});
    }
}

void Collider::appendTriangles(std::vector<glm::vec3>& out) const {
    // Round shapes are baked as their box: walkable tops stay flat and
    // obstacles cut a little more than they fill.
    const Bounds b = bounds();
    glm::vec3 corners[8];
    for (int i = 0; i < 8; ++i) corners[i] = b.center() + kBoxCorners[i] * b.size() * 0.5f;
    appendBox(corners, out);
}

}  // namespace gw
