#pragma once

#include <algorithm>

#include <glm/vec3.hpp>

#include "engine/core/Behaviour.h"

class dtCrowd;
struct dtCrowdAgent;
struct dtCrowdAgentParams;

namespace gw {

class NavigationSystem;
class Scene;

// Walks its object over the scene's navigation mesh toward a destination,
// avoiding other agents. The agent's position drives the transform; it
// turns toward its motion at `angularSpeed` degrees per second. Speed 0
// (or isStopped) halts it at once. Placed off the mesh, it snaps to the
// nearest point within `placementRange`, or logs that it is off the mesh.
//
//   agent->speed = walkSpeed;
//   agent->SetDestination(player->transform().position());
class NavMeshAgent : public Behaviour {
    GW_COMPONENT(NavMeshAgent, Behaviour)
public:
    float speed = 3.5f;
    float acceleration = 8.f;
    float angularSpeed = 120.f;
    float stoppingDistance = 0.f;
    float radius = 0.5f;
    float height = 2.f;
    float baseOffset = 0.f;
    float placementRange = 3.f;
    bool isStopped = false;
    bool updatePosition = true;
    bool updateRotation = true;

    ~NavMeshAgent() override;

    bool SetDestination(const glm::vec3& target);
    bool Warp(const glm::vec3& position);

    glm::vec3 destination() const { return destination_; }
    float remainingDistance() const;
    glm::vec3 velocity() const;
    bool hasPath() const;
    bool pathPending() const;
    bool isOnNavMesh() const { return index_ >= 0; }

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class NavigationSystem;
    const dtCrowdAgent* agent() const;
    float effectiveSpeed() const { return isStopped ? 0.f : std::max(speed, 0.f); }
    void fillParameters(dtCrowdAgentParams& params) const;
    void noteApplied();
    void halt();
    void applyParameters();
    void afterUpdate(float dt);

    dtCrowd* crowd_ = nullptr;
    const Scene* scene_ = nullptr;
    int index_ = -1;
    NavigationSystem* system_ = nullptr;  // the one it joined when enabled
    bool reportedOffMesh_ = false;
    bool hasDestination_ = false;
    bool arrived_ = false;
    glm::vec3 destination_{0};
    glm::vec3 written_{0};
    float appliedSpeed_ = -1, appliedAcceleration_ = -1, appliedRadius_ = -1, appliedHeight_ = -1;
};

}  // namespace gw
