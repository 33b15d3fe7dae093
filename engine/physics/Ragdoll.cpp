/*
 * Turns a skeleton of named bones into a set of jointed rigid bodies driven by a fixed table of
 * body parts. A first pass gives the bones that exist a shape and a kinematic body, and a second
 * works out joints from the pose the skeleton has at that moment. The joints wait in a list until
 * a physics system is there to take them. Enabling builds on demand, then switches the bodies
 * between kinematic and simulated; impulses and mass work over the same list of bodies.
 */
#include "engine/physics/Ragdoll.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace gw {

namespace {

enum class Shape { Box, Capsule, Sphere };

// One row of the table below. Mass shares are relative weights, scaled by the sum over the bones
// found, so they need not add up to 1.
struct Part {
    HumanBone bone;
    HumanBone parent;           // the body it hangs from
    HumanBone tip, altTip;      // where the part ends
    Shape shape;
    float massShare;
    float thickness;            // radius (or half width) per metre of length
    float swing1, swing2, twist;
};

// Count is one past the last bone, so None must be tested before it is used as an index.
constexpr HumanBone None = HumanBone::Count;

// Shares follow the usual body-segment tables (hands and feet ride on the
// forearms and shins); limits keep elbows and knees near a hinge.
constexpr Part kParts[] = {
    {HumanBone::Hips, None, HumanBone::Spine, HumanBone::Chest, Shape::Box, 0.16f, 0, 0, 0, 0},
    {HumanBone::Spine, HumanBone::Hips, HumanBone::Chest, HumanBone::Neck, Shape::Box, 0.12f, 0, 25, 25, 20},
    {HumanBone::Chest, HumanBone::Spine, HumanBone::Neck, HumanBone::Head, Shape::Box, 0.16f, 0, 25, 25, 20},
    {HumanBone::Head, HumanBone::Chest, None, None, Shape::Sphere, 0.08f, 0, 40, 40, 45},
    {HumanBone::LeftUpperArm, HumanBone::Chest, HumanBone::LeftLowerArm, None, Shape::Capsule, 0.035f, 0.2f, 70, 70, 40},
    {HumanBone::LeftLowerArm, HumanBone::LeftUpperArm, HumanBone::LeftHand, None, Shape::Capsule, 0.03f, 0.18f, 80, 5, 30},
    {HumanBone::RightUpperArm, HumanBone::Chest, HumanBone::RightLowerArm, None, Shape::Capsule, 0.035f, 0.2f, 70, 70, 40},
    {HumanBone::RightLowerArm, HumanBone::RightUpperArm, HumanBone::RightHand, None, Shape::Capsule, 0.03f, 0.18f, 80, 5, 30},
    {HumanBone::LeftUpperLeg, HumanBone::Hips, HumanBone::LeftLowerLeg, None, Shape::Capsule, 0.10f, 0.2f, 50, 35, 20},
    {HumanBone::LeftLowerLeg, HumanBone::LeftUpperLeg, HumanBone::LeftFoot, None, Shape::Capsule, 0.065f, 0.15f, 75, 5, 10},
    {HumanBone::RightUpperLeg, HumanBone::Hips, HumanBone::RightLowerLeg, None, Shape::Capsule, 0.10f, 0.2f, 50, 35, 20},
    {HumanBone::RightLowerLeg, HumanBone::RightUpperLeg, HumanBone::RightFoot, None, Shape::Capsule, 0.065f, 0.15f, 75, 5, 10},
};

// Depth-first search that includes the root itself; when several objects share a name, the first
// in that order wins.
GameObject* findBone(GameObject* root, std::string_view name) {
    if (root->name == name) return root;
    for (const auto& child : root->children())
        if (GameObject* found = findBone(child.get(), name)) return found;
    return nullptr;
}

// Index of the largest component by size, sign ignored: (0.1, -0.4, 0.2) gives 1. Ties go to the
// lower axis.
int dominantAxis(const glm::vec3& v) {
    const glm::vec3 a = glm::abs(v);
    return a.x >= a.y && a.x >= a.z ? 0 : (a.y >= a.z ? 1 : 2);
}

// Rotation taking +X onto `dir`, the twist axis of a cone-twist joint.
glm::quat alongX(const glm::vec3& dir) {
    const float len = glm::length(dir);
    // A zero direction cannot be normalized, so it yields the identity rotation.
    if (len < 1e-6f) return glm::quat(1, 0, 0, 0);
    return glm::quat(glm::vec3(1, 0, 0), dir / len);
}

}  // namespace

// Safe to repeat: once built it returns true without adding anything. Only the hips are required;
// other missing bones are skipped.
bool Ragdoll::build() {
    if (built_) return true;
    GameObject* root = gameObject();
    if (!root) return false;
    std::array<GameObject*, size_t(HumanBone::Count)> bones{};
    for (size_t i = 0; i < bones.size(); ++i) bones[i] = findBone(root, kHumanBoneNames[i]);
    if (!bones[size_t(HumanBone::Hips)]) {
        Log::errorf("Ragdoll on '{}' found no bone named \"Hips\"; no bodies made", root->name);
        return false;
    }
    // Set only after the hips are found, so a failed build is tried again on the next call.
    built_ = true;
    // Summing only the bones present keeps the total at totalMass. The full table adds up to 0.98,
    // so with a totalMass of 70 the hips get 70 * 0.16 / 0.98, about 11.4.
    float shares = 0;
    for (const Part& p : kParts)
        if (bones[size_t(p.bone)]) shares += p.massShare;

    for (const Part& p : kParts) {
        GameObject* bone = bones[size_t(p.bone)];
        if (!bone) continue;
        Transform& t = bone->transform();
        GameObject* tip = p.tip != None ? bones[size_t(p.tip)] : nullptr;
        // A missing tip falls back to the next bone along, so hips without a spine reach up to the
        // chest.
        if (!tip && p.altTip != None) tip = bones[size_t(p.altTip)];
        // Segment from this joint to the next, in the bone's own space.
        glm::vec3 local = tip ? t.InverseTransformPoint(tip->transform().position()) : glm::vec3(0, 0.2f, 0);
        // A tip almost on top of the joint would give a degenerate shape, so the default length
        // along Y replaces it.
        if (glm::length(local) < 0.02f) local = glm::vec3(0, 0.2f, 0);
        const float length = glm::length(local);
        const int axis = dominantAxis(local);
        // A collider already on the bone is kept with its own size; the table shapes only fill
        // gaps.
        if (!bone->GetComponent<Collider>()) {
            switch (p.shape) {
            case Shape::Box: {
                auto* box = bone->AddComponent<BoxCollider>();
                glm::vec3 size(0.3f, 0.3f, 0.2f);
                // The long side goes on the dominant axis. A 0.25 segment along Y gives (0.3,
                // 0.25, 0.2); along Z the 0.2 depth moves to Y.
                if (axis == 2) size = {0.3f, 0.2f, length};
                else size[axis] = length;
                box->size = size;
                box->center = local * 0.5f;
                break;
            }
            case Shape::Capsule: {
                auto* capsule = bone->AddComponent<CapsuleCollider>();
                capsule->direction = axis;
                // A 0.3 upper arm gets 0.3 * 0.2 = 0.06; the floor of 0.03 keeps very short bones
                // from becoming needles.
                capsule->radius = std::max(length * p.thickness, 0.03f);
                capsule->height = length;
                capsule->center = local * 0.5f;
                break;
            }
            case Shape::Sphere: {
                auto* sphere = bone->AddComponent<SphereCollider>();
                sphere->radius = 0.12f;
                // The offset is world up at build time turned into bone space, so it does not
                // depend on how the head bone's axes point.
                sphere->center = t.InverseTransformDirection(glm::vec3(0, 0.1f, 0));
                break;
            }
            }
        }
        // An existing body is reused, but its mass, drag and kinematic flag are overwritten.
        auto* rb = bone->GetComponent<Rigidbody>();
        if (!rb) rb = bone->AddComponent<Rigidbody>();
        rb->mass = totalMass * p.massShare / shares;
        rb->isKinematic = true;
        rb->angularDrag = 0.5f;
        rb->selfCollide_ = false;
        bodies_.push_back(rb);
        byBone_[size_t(p.bone)] = rb;
    }

    for (const Part& p : kParts) {
        Rigidbody* child = byBone_[size_t(p.bone)];
        if (!child || p.parent == None) continue;
        // A missing spine hangs the chest from the hips.
        HumanBone parentBone = p.parent;
        // Climbs the table's parent links until a bone with a body turns up: with chest and spine
        // both missing, an upper arm hangs from the hips.
        while (parentBone != None && !byBone_[size_t(parentBone)]) {
            auto it = std::find_if(std::begin(kParts), std::end(kParts), [&](const Part& q) { return q.bone == parentBone; });
            parentBone = it != std::end(kParts) ? it->parent : None;
        }
        if (parentBone == None) continue;
        Rigidbody* parent = byBone_[size_t(parentBone)];
        const Transform& ct = child->transform();
        const Transform& pt = parent->transform();
        GameObject* tip = p.tip != None ? bones[size_t(p.tip)] : nullptr;
        const glm::vec3 anchor = ct.position();
        // Without a tip, as for the head, the twist axis is the bone's own Y.
        const glm::vec3 dir = tip ? tip->transform().position() - anchor : ct.TransformDirection(glm::vec3(0, 1, 0));
        const glm::quat frame = alongX(dir);
        JointSetup setup;
        // Only position and rotation are taken out, not scale, so the anchor stays in world units
        // along the parent's axes.
        setup.anchorInA = glm::inverse(pt.rotation()) * (anchor - pt.position());
        setup.frameInA = glm::inverse(pt.rotation()) * frame;
        setup.anchorInB = glm::vec3(0);
        // Both frames stand for the same world rotation, so the joint has no swing or twist in the
        // build pose and the limits count from there. The child's anchor is zero because its
        // origin is the joint.
        setup.frameInB = glm::inverse(ct.rotation()) * frame;
        setup.swing1 = p.swing1;
        setup.swing2 = p.swing2;
        setup.twist = p.twist;
        unjoined_.push_back({Ref<Rigidbody>(parent), Ref<Rigidbody>(child), setup});
    }
    // The joints are set up in the pose of the build, whenever physics comes.
    if (auto* physics = Engine::currentSystem<PhysicsSystem>()) joinBodies(*physics);
    return true;
}

// Hands over the waiting joints, skipping those whose bodies have gone, and empties the list so
// that a second call adds none twice.
void Ragdoll::joinBodies(PhysicsSystem& physics) {
    for (const Joint& j : unjoined_)
        if (j.parent && j.child) physics.addJoint(*j.parent, *j.child, j.setup);
    unjoined_.clear();
}

// Velocities are set only when simulation is switched on; every part starts with the same velocity
// and no spin.
void Ragdoll::enable(bool simulated, const glm::vec3& velocity) {
    if (!build()) return;
    for (Rigidbody* rb : bodies_) {
        rb->isKinematic = !simulated;
        if (simulated) {
            rb->velocity(velocity);
            rb->angularVelocity(glm::vec3(0));
        }
    }
}

// Dividing by the total mass gives each part the same change of velocity, so the ragdoll moves as
// one: an impulse of 140 on a mass of 70 adds 2 to each. Before a build the mass is 0 and nothing
// happens.
void Ragdoll::AddImpulse(const glm::vec3& impulse) {
    const float m = mass();
    if (m <= 0) return;
    for (Rigidbody* rb : bodies_) rb->AddForce(impulse / m, ForceMode::VelocityChange);
}

// Null for None and for bones that got no body.
Rigidbody* Ragdoll::body(HumanBone bone) const { return bone < HumanBone::Count ? byBone_[size_t(bone)] : nullptr; }

float Ragdoll::mass() const {
    float m = 0;
    for (const Rigidbody* rb : bodies_) m += rb->mass;
    return m;
}

}  // namespace gw
