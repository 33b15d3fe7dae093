#pragma once

// Scene queries over the physics worlds of every loaded scene.
//
// Usage:
//   RaycastHit hit;
//   if (Physics::Raycast(cam.position(), cam.forward(), hit, 1000, LayerMask::AllExcept(8)))
//       Log::infof("hit {} ({})", hit.gameObject->name, hit.tag);
//   for (Collider* c : Physics::OverlapSphere(blast, 5)) ...
//
// Rules every query keeps:
// - Disabled colliders and colliders on inactive objects are never found.
// - An object's layer (or a collider's trigger flag) changed at run time
//   counts from the next physics step.
// - A ray that starts inside a collider does not hit that collider (it is
//   leaving it); it finds what lies beyond. The same holds for sweeps.
// - A ray of zero length, or with a zero direction, hits nothing.
// - Trigger colliders are hit unless the query says Ignore (or says
//   UseGlobal while `queriesHitTriggers` is false).
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Ray.h"

namespace gw {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };

struct LayerMask {
    static constexpr uint32_t All = 0xFFFFFFFFu;
    static constexpr uint32_t Of(int layer) { return layer >= 0 && layer < 32 ? 1u << layer : 0u; }
    static constexpr uint32_t AllExcept(int layer) { return All & ~Of(layer); }
};

struct RaycastHit {
    glm::vec3 point{0};
    glm::vec3 normal{0};
    float distance = 0;
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;
    Transform* transform = nullptr;
    GameObject* gameObject = nullptr;
    std::string tag;
};

class Physics {
public:
    static constexpr uint32_t DefaultRaycastLayers = LayerMask::All;
    static constexpr float Infinity = std::numeric_limits<float>::infinity();
    static inline const glm::vec3 gravity{0, -9.81f, 0};
    static inline bool queriesHitTriggers = true;

    // Closest hit along the ray within maxDistance.
    static bool Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit,
                        float maxDistance = Infinity, uint32_t layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance = Infinity,
                        uint32_t layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = Infinity,
                        uint32_t layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // Every hit along the ray, nearest first.
    static std::vector<RaycastHit> RaycastAll(const glm::vec3& origin, const glm::vec3& direction,
                                              float maxDistance = Infinity, uint32_t layerMask = DefaultRaycastLayers,
                                              QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = Infinity,
                                              uint32_t layerMask = DefaultRaycastLayers,
                                              QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    // Every collider touching the sphere, in the order the colliders were
    // created; a body with several colliders is listed once per collider.
    static std::vector<Collider*> OverlapSphere(const glm::vec3& center, float radius,
                                                uint32_t layerMask = LayerMask::All,
                                                QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool CheckSphere(const glm::vec3& center, float radius, uint32_t layerMask = LayerMask::All,
                            QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // A sphere moved along the ray; the hit is the first collider it touches.
    static bool SphereCast(const glm::vec3& origin, float radius, const glm::vec3& direction, RaycastHit& hit,
                           float maxDistance = Infinity, uint32_t layerMask = DefaultRaycastLayers,
                           QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    // Brings the worlds in line with transforms moved since the last step.
    static void SyncTransforms();
};

}  // namespace gw
