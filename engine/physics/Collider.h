#pragma once

#include <memory>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <btBulletCollisionCommon.h>

#include "engine/core/Component.h"
#include "engine/core/Ray.h"

namespace gw {

class CharacterController;
class GameObject;
class PhysicsSystem;
class PhysicsWorld;
class Rigidbody;
class Transform;

// A shape that blocks, or (as a trigger) only reports what enters it. It
// joins the Rigidbody on its object or nearest parent; without one it is
// static and follows its transform. Shapes scale with the object's lossyScale.
class Collider : public Component {
    GW_COMPONENT(Collider, Component)
public:
    bool isTrigger = false;
    glm::vec3 center{0};  // in the object's space

    // Out of line: the Bullet members are incomplete here.
    Collider();
    ~Collider() override;

    bool enabled() const { return enabled_; }
    void enabled(bool on);
    Rigidbody* attachedRigidbody() const;
    // World-space box around the shape as it stands now.
    Bounds bounds() const;

    // Builds the Bullet shape for the given lossy scale; null for an empty one.
    virtual std::unique_ptr<btCollisionShape> createShape(const glm::vec3& scale) const = 0;
    // Changes whenever a field that shapes the collider changes.
    virtual glm::vec4 shapeKey() const = 0;
    // Triangles in world space, for navigation baking.
    virtual void appendTriangles(std::vector<glm::vec3>& out) const;
    virtual CharacterController* asController() { return nullptr; }
    uint64_t creationOrder() const { return order_; }

    // Corners of a unit box (-1..1) in the order appendBox expects.
    static const glm::vec3 kBoxCorners[8];
    static void appendBox(const glm::vec3 (&corners)[8], std::vector<glm::vec3>& out);

protected:
    void onAttach() override;
    void onDetach() override;
    void onActivityChanged() override;

protected:
    friend class PhysicsSystem;
    friend class PhysicsWorld;
    friend class Rigidbody;
    friend struct QueryFilter;
    bool enabled_ = true;

    // Kept by PhysicsSystem.
    uint64_t order_ = 0;                       // creation order, for stable query results
    PhysicsSystem* system_ = nullptr;         // the one it joined when attached
    bool live_ = false;                        // in a world right now
    PhysicsWorld* world_ = nullptr;
    Rigidbody* owner_ = nullptr;               // nearest live Rigidbody above, if any
    Rigidbody* body_ = nullptr;                // compound it is a child of, if any
    int childIndex_ = -1;
    std::unique_ptr<btCollisionShape> shape_;
    std::unique_ptr<btCollisionObject> object_;  // when standing alone
    uint64_t syncedVersion_ = ~uint64_t(0);   // never a transform's: the first sync reads it all
    glm::vec3 syncedScale_{0};
    glm::vec4 syncedKey_{0};
    glm::vec3 syncedCenter_{0};
    bool syncedTrigger_ = false;
    bool shapeFailed_ = false;
    const Transform* syncedParent_ = nullptr;
};

struct ContactPoint {
    glm::vec3 point{0};
    glm::vec3 normal{0};  // pointing from the other collider toward this one
    float separation = 0;
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
};

// What a behaviour learns when its object starts touching another. Valid
// only during the call.
struct Collision {
    Collider* collider = nullptr;  // the other one
    GameObject* gameObject = nullptr;
    Rigidbody* rigidbody = nullptr;
    Transform* transform = nullptr;
    glm::vec3 relativeVelocity{0};
    std::vector<ContactPoint> contacts;
};

// Raised on the controller's object for each collider a Move touched.
struct ControllerColliderHit {
    CharacterController* controller = nullptr;
    Collider* collider = nullptr;
    GameObject* gameObject = nullptr;
    Rigidbody* rigidbody = nullptr;
    Transform* transform = nullptr;
    glm::vec3 point{0};
    glm::vec3 normal{0};
    glm::vec3 moveDirection{0};
    float moveLength = 0;
};

}  // namespace gw
