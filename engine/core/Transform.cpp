/*
 * Stores each object's local position, rotation and scale and derives the world pose from the
 * chain of parents. Setters write the local values and mark the subtree dirty;
 * localToWorldMatrix() rebuilds a cached matrix on the next read, parents first. World setters
 * convert into the parent's space and then use the local ones. The hierarchy calls work on the
 * lists of children held by the scene objects, or on the scene's root list for objects without a
 * parent.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/euler_angles.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace gw {

// The rightmost factor acts first, so the order is Z, then X, then Y. ToEuler() depends on this
// same order.
glm::quat Transform::Euler(const glm::vec3& d) {
    const glm::vec3 r = glm::radians(d);
    return glm::angleAxis(r.y, glm::vec3(0, 1, 0)) * glm::angleAxis(r.x, glm::vec3(1, 0, 0)) *
           glm::angleAxis(r.z, glm::vec3(0, 0, 1));
}

glm::vec3 Transform::ToEuler(const glm::quat& q) {
    // Inverse of Euler() (Y * X * Z), angles in [0, 360).
    const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    float x, y, z;
    glm::extractEulerAngleYXZ(glm::mat4(m), y, x, z);
    glm::vec3 d = glm::degrees(glm::vec3(x, y, z));
    for (int i = 0; i < 3; ++i) {
        d[i] = std::fmod(d[i], 360.f);
        // Brings -90 to 270. A tiny negative angle would round up to 360 after the addition, so
        // the next line turns values that close into 0.
        if (d[i] < 0) d[i] += 360.f;
        if (d[i] >= 359.9999f) d[i] = 0;
    }
    return d;
}

namespace {
// Every change takes the next number, so the largest along a chain of
// parents tells whether anything in it moved since it was last read.
uint64_t changeCounter = 0;
}  // namespace

void Transform::markDirty() {
    // The number is taken even when the transform is already dirty, since the subtree walk may
    // stop at once and version() must still change.
    version_ = ++changeCounter;
    markSubtreeDirty();
}

void Transform::markSubtreeDirty() {
    // A dirty transform's children are dirty already: their world matrices are
    // only ever cleaned after their parent's. Animated rigs write every bone
    // each frame, so stopping here saves walking the rest of the rig again.
    if (dirty_) return;
    dirty_ = true;
    if (GameObject* go = gameObject())
        for (auto& c : go->children_) c->transform().markSubtreeDirty();
}

// A move numbers only the transform that moved, so descendants find it by looking up the chain:
// own version 5 under a parent at 7 reads 7.
uint64_t Transform::version() const {
    uint64_t v = version_;
    for (const Transform* p = parent(); p; p = p->parent()) v = std::max(v, p->version_);
    return v;
}

void Transform::localPosition(const glm::vec3& p) {
    localPosition_ = p;
    markDirty();
}

void Transform::localRotation(const glm::quat& q) {
    // Kept at unit length, so repeated small rotations don't build up error and bring scale into
    // the matrix.
    localRotation_ = glm::normalize(q);
    markDirty();
}

void Transform::localScale(const glm::vec3& s) {
    localScale_ = s;
    markDirty();
}

glm::vec3 Transform::localEulerAngles() const { return ToEuler(localRotation_); }

void Transform::localEulerAngles(const glm::vec3& degrees) { localRotation(Euler(degrees)); }

const glm::mat4& Transform::localToWorldMatrix() const {
    if (dirty_) {
        glm::mat4 local = glm::translate(glm::mat4(1), localPosition_) * glm::mat4_cast(localRotation_) *
                          glm::scale(glm::mat4(1), localScale_);
        const Transform* p = parent();
        // The parent is brought up to date before this flag clears, which keeps the rule
        // markSubtreeDirty() relies on: nothing is clean below a dirty parent.
        world_ = p ? p->localToWorldMatrix() * local : local;
        dirty_ = false;
    }
    return world_;
}

glm::mat4 Transform::worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }

glm::vec3 Transform::position() const { return glm::vec3(localToWorldMatrix()[3]); }

void Transform::position(const glm::vec3& p) {
    const Transform* par = parent();
    localPosition(par ? par->InverseTransformPoint(p) : p);
}

// Multiplies the rotations alone, with each ancestor on the left, so scale in the chain has no
// effect on the result.
glm::quat Transform::rotation() const {
    glm::quat q = localRotation_;
    for (const Transform* p = parent(); p; p = p->parent()) q = p->localRotation_ * q;
    return q;
}

void Transform::rotation(const glm::quat& q) {
    const Transform* par = parent();
    // Cancels the parent's world rotation, so that rotation() multiplies back to q.
    localRotation(par ? glm::inverse(par->rotation()) * q : q);
}

glm::vec3 Transform::eulerAngles() const { return ToEuler(rotation()); }

void Transform::eulerAngles(const glm::vec3& degrees) { rotation(Euler(degrees)); }

// A product for each axis that ignores rotation, so it is only approximate when a rotated child
// sits under an unevenly scaled parent.
glm::vec3 Transform::lossyScale() const {
    glm::vec3 s = localScale_;
    for (const Transform* p = parent(); p; p = p->parent()) s *= p->localScale_;
    return s;
}

void Transform::SetPositionAndRotation(const glm::vec3& p, const glm::quat& q) {
    position(p);
    rotation(q);
}

glm::vec3 Transform::TransformPoint(const glm::vec3& p) const { return glm::vec3(localToWorldMatrix() * glm::vec4(p, 1)); }

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& p) const {
    return glm::vec3(worldToLocalMatrix() * glm::vec4(p, 1));
}

// Undoes rotation only; position and scale play no part, so the vector keeps its length.
glm::vec3 Transform::InverseTransformDirection(const glm::vec3& d) const { return glm::inverse(rotation()) * d; }

void Transform::Rotate(const glm::vec3& eulerDegrees, Space relativeTo) {
    const glm::quat r = Euler(eulerDegrees);
    // Multiplying on the right turns about the object's own axes; on the left, in world space,
    // about the world's.
    if (relativeTo == Space::Self) localRotation(localRotation_ * r);
    else rotation(r * rotation());
}

void Transform::Rotate(const glm::vec3& axis, float angleDegrees, Space relativeTo) {
    const glm::quat r = glm::angleAxis(glm::radians(angleDegrees), glm::normalize(axis));
    if (relativeTo == Space::Self) localRotation(localRotation_ * r);
    else rotation(r * rotation());
}

void Transform::LookAt(const glm::vec3& target, const glm::vec3& worldUp) {
    const glm::vec3 dir = target - position();
    // A target closer than about 1e-6 units gives no usable direction, so the rotation stays as it
    // is.
    if (glm::dot(dir, dir) < 1e-12f) return;
    // quatLookAtLH maps +Z to the direction, our forward axis.
    rotation(glm::quatLookAtLH(glm::normalize(dir), worldUp));
}

Transform* Transform::parent() const {
    GameObject* go = gameObject();
    return go && go->parent_ ? &go->parent_->transform() : nullptr;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    GameObject* go = gameObject();
    GameObject* target = newParent ? newParent->gameObject() : nullptr;
    if (go->parent_ == target) return;
    // Starts at the target itself, so parenting an object to itself is refused along with any loop
    // through its descendants.
    for (GameObject* a = target; a; a = a->parent_)
        if (a == go) {
            Log::errorf("Cannot parent '{}' under its own child '{}'", go->name, target->name);
            return;
        }
    // The world pose has to be read before the detach, while the old parents still count.
    const glm::vec3 wp = position();
    const glm::quat wr = rotation();
    const glm::vec3 ws = lossyScale();
    Engine& e = Engine::current();
    Scene* scene = go->scene_;
    auto owned = e.detach(*go);
    e.adopt(std::move(owned), target, scene);
    if (worldPositionStays) {
        // Written straight to the fields so that the one markDirty() below covers all three.
        localPosition_ = newParent ? newParent->InverseTransformPoint(wp) : wp;
        localRotation_ = newParent ? glm::normalize(glm::inverse(newParent->rotation()) * wr) : wr;
        const glm::vec3 ps = newParent ? newParent->lossyScale() : glm::vec3(1);
        // Divides by the size of the parent's scale and puts its sign back: world 2 under parent
        // -4 gives -0.5. The floor avoids a division by zero, and a zero parent axis yields 0.
        localScale_ = ws / glm::max(glm::abs(ps), glm::vec3(1e-6f)) * glm::sign(ps);
    }
    markDirty();
    const bool wasActive = go->activeInHierarchy_;
    struct Refresh {
        static void run(GameObject& g) {
            // A parent is refreshed before its children, because each child reads the parent's new
            // flag.
            g.activeInHierarchy_ = g.activeSelf_ && (!g.parent_ || g.parent_->activeInHierarchy_);
            for (auto& c : g.children_) run(*c);
        }
    };
    Refresh::run(*go);
    if (wasActive != go->activeInHierarchy_) e.syncObject(*go);
}

int Transform::childCount() const { return int(gameObject()->children_.size()); }

Transform* Transform::GetChild(int index) const {
    auto& ch = gameObject()->children_;
    if (index < 0 || index >= int(ch.size())) return nullptr;
    return &ch[size_t(index)]->transform();
}

// Takes one path part per turn and follows the first child with that name, without going back to
// try a later one of the same name. An empty path gives null.
Transform* Transform::Find(std::string_view path) const {
    const Transform* t = this;
    while (!path.empty() && t) {
        const size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (auto& c : t->gameObject()->children_)
            if (c->name == part) {
                next = &c->transform();
                break;
            }
        t = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Transform*>(t == this ? nullptr : t);
}

Transform* Transform::root() const {
    const Transform* t = this;
    while (Transform* p = t->parent()) t = p;
    return const_cast<Transform*>(t);
}

int Transform::GetSiblingIndex() const {
    GameObject* go = gameObject();
    const auto& list = go->parent_ ? go->parent_->children_ : go->scene_->roots_;
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == go) return int(i);
    return -1;
}

void Transform::SetSiblingIndex(int index) {
    GameObject* go = gameObject();
    auto& list = go->parent_ ? go->parent_->children_ : go->scene_->roots_;
    const int from = GetSiblingIndex();
    if (from < 0) return;
    // Out-of-range positions land on the nearest end, which SetAsLastSibling() uses by passing a
    // huge index.
    index = std::clamp(index, 0, int(list.size()) - 1);
    if (index == from) return;
    // Ownership is moved out first, so the erase removes an empty pointer and not the object. The
    // index is the final position: in A, B, C, D, moving A to 2 gives B, C, A, D.
    auto owned = std::move(list[size_t(from)]);
    list.erase(list.begin() + from);
    list.insert(list.begin() + index, std::move(owned));
}

void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }

void Transform::SetAsFirstSibling() { SetSiblingIndex(0); }

// A transform counts as its own child here, and a null argument gives false.
bool Transform::IsChildOf(const Transform* other) const {
    for (const Transform* t = this; t; t = t->parent())
        if (t == other) return true;
    return false;
}

}  // namespace gw
