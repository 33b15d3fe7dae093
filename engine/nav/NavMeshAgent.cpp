/*
 * Moves a game object by mirroring one agent of a Detour crowd, named by crowd_ and index_, which
 * NavigationSystem sets on placing and clears on removal; a negative index means off the mesh.
 * Each frame the system calls applyParameters, steps the crowd, then calls afterUpdate, which
 * copies position and heading to the transform and detects arrival. The destination is kept apart
 * from the crowd, so it survives being taken off and placed again.
 */
#include "engine/nav/NavMeshAgent.h"

#include <DetourCrowd.h>
#include <DetourNavMeshQuery.h>

#include <cmath>
#include <limits>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavigationSystem.h"

namespace gw {

namespace {

glm::vec3 vec(const float* p) { return {p[0], p[1], p[2]}; }

bool pending(const dtCrowdAgent* ag) {
    return ag && (ag->targetState == DT_CROWDAGENT_TARGET_REQUESTING ||
                  ag->targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
                  ag->targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH);
}

}  // namespace

// The navigation system clears system_ when it is destroyed first, so this never calls into a dead
// one.
NavMeshAgent::~NavMeshAgent() {
    if (system_) system_->remove(*this);
}

void NavMeshAgent::OnEnable() {
    if (auto* nav = Engine::currentSystem<NavigationSystem>()) nav->add(*this);
}

void NavMeshAgent::OnDisable() {
    if (system_) system_->remove(*this);
}

const dtCrowdAgent* NavMeshAgent::agent() const {
    return index_ >= 0 && crowd_ ? crowd_->getAgent(index_) : nullptr;
}

// Tries to place an agent that is off the mesh first. What is stored is the point snapped to the
// mesh, so destination() can differ from target. On failure the earlier destination stays in
// force.
bool NavMeshAgent::SetDestination(const glm::vec3& target) {
    if (index_ < 0)
        if (auto* nav = Engine::currentSystem<NavigationSystem>()) nav->place(*this);
    if (index_ < 0 || !crowd_) return false;
    const float extents[3] = {2.f, 4.f, 2.f};
    dtPolyRef ref = 0;
    float nearest[3];
    const dtNavMeshQuery* query = crowd_->getNavMeshQuery();
    if (dtStatusFailed(query->findNearestPoly(&target.x, extents, crowd_->getFilter(0), &ref, nearest)) || !ref)
        return false;
    if (!crowd_->requestMoveTarget(index_, ref, nearest)) return false;
    destination_ = vec(nearest);
    hasDestination_ = true;
    arrived_ = false;
    return true;
}

// Removes the agent and adds it anew, which drops its velocity and old route; place() requests an
// unfinished destination again. Clearing reportedOffMesh_ lets a new failure be logged. The result
// is false even when the agent is put back at its old spot.
bool NavMeshAgent::Warp(const glm::vec3& position) {
    auto* nav = Engine::currentSystem<NavigationSystem>();
    if (!nav) return false;
    const bool wasOn = index_ >= 0;
    nav->unplace(*this);
    reportedOffMesh_ = false;
    const glm::vec3 previous = transform().position();
    transform().position(position);
    if (nav->place(*this)) return true;
    if (wasOn) {
        // Keep the agent where it was rather than lose it.
        transform().position(previous);
        nav->place(*this);
    }
    return false;
}

float NavMeshAgent::remainingDistance() const {
    const dtCrowdAgent* ag = agent();
    if (!hasDestination_ || !ag) return 0;
    const glm::vec3 here = vec(ag->npos);
    // Without corners to follow yet, the straight line is the best estimate.
    if (arrived_ || pending(ag) || ag->ncorners == 0) return glm::length(destination_ - here);
    float d = 0;
    glm::vec3 p = here;
    for (int i = 0; i < ag->ncorners; ++i) {
        const glm::vec3 c = vec(&ag->cornerVerts[i * 3]);
        d += glm::length(c - p);
        p = c;
    }
    // The crowd keeps just the next few corners. If the last is not the goal, a straight line
    // covers the rest: corners at 3 m and 4 m further on with 6 m left give 13, which may be less
    // than the true walk.
    if (!(ag->cornerFlags[ag->ncorners - 1] & DT_STRAIGHTPATH_END)) d += glm::length(destination_ - p);
    return d;
}

glm::vec3 NavMeshAgent::velocity() const {
    const dtCrowdAgent* ag = agent();
    return ag ? vec(ag->vel) : glm::vec3(0);
}

bool NavMeshAgent::hasPath() const {
    const dtCrowdAgent* ag = agent();
    return hasDestination_ && !arrived_ && ag && (ag->targetState == DT_CROWDAGENT_TARGET_VALID || pending(ag));
}

bool NavMeshAgent::pathPending() const { return pending(agent()); }

void NavMeshAgent::fillParameters(dtCrowdAgentParams& params) const {
    // The cap matches the largest radius NavigationSystem::bake gives the crowd.
    params.radius = std::min(radius, 2.f);
    params.height = height;
    params.maxAcceleration = acceleration;
    params.maxSpeed = effectiveSpeed();
    params.collisionQueryRange = params.radius * 12;
    params.pathOptimizationRange = params.radius * 30;
    params.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                         DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
    params.obstacleAvoidanceType = 0;
    params.separationWeight = 2;
}

// Stores the radius before the cap; storing the capped value would make applyParameters see a
// change every frame for a radius above 2.
void NavMeshAgent::noteApplied() {
    appliedSpeed_ = effectiveSpeed();
    appliedAcceleration_ = acceleration;
    appliedRadius_ = radius;
    appliedHeight_ = height;
}

void NavMeshAgent::halt() {
    // Stops dead rather than braking over the acceleration.
    dtCrowdAgent* ag = crowd_->getEditableAgent(index_);
    for (float* v : {ag->vel, ag->nvel, ag->dvel}) v[0] = v[1] = v[2] = 0;
}

void NavMeshAgent::applyParameters() {
    if (effectiveSpeed() != appliedSpeed_ || acceleration != appliedAcceleration_ || radius != appliedRadius_ ||
        height != appliedHeight_) {
        // Starts from the agent's current parameters so that fields fillParameters leaves alone
        // keep their values.
        dtCrowdAgentParams params = crowd_->getAgent(index_)->params;
        fillParameters(params);
        crowd_->updateAgentParameters(index_, &params);
        noteApplied();
    }
    if (appliedSpeed_ == 0) halt();
}

void NavMeshAgent::afterUpdate(float dt) {
    // The crowd step has recomputed the velocities, so a stopped agent is zeroed again before they
    // are read below.
    if (appliedSpeed_ == 0) halt();
    const dtCrowdAgent* ag = crowd_->getAgent(index_);
    Transform& t = transform();
    if (updatePosition) {
        t.position(vec(ag->npos) + glm::vec3(0, baseOffset, 0));
        // Read back from the transform, since updateCrowds compares later positions with it to
        // notice moves made elsewhere.
        written_ = t.position();
    }
    const glm::vec3 v = vec(ag->vel);
    // Below 0.1 m/s the heading is too unsteady to follow. Yaw is measured from +z: velocity (1,
    // 0, 0) gives 90 degrees. At 120 degrees per second and a 1/60 s step the turn is 2 degrees,
    // so a 90 degree gap slerps by 2/90.
    if (updateRotation && v.x * v.x + v.z * v.z > 0.01f) {
        const glm::quat target = Transform::Euler({0, glm::degrees(std::atan2(v.x, v.z)), 0});
        const glm::quat current = t.rotation();
        const float angle = glm::degrees(glm::angle(glm::inverse(current) * target));
        const float turn = angularSpeed * dt;
        t.rotation(angle <= turn || angle < 1e-3f ? target : glm::slerp(current, target, turn / angle));
    }
    // Waits for a valid path, because the straight-line estimate used while one is pending could
    // be short across a wall. The 0.05 floor lets a stoppingDistance of 0 be met.
    if (hasDestination_ && !arrived_ && ag->targetState == DT_CROWDAGENT_TARGET_VALID &&
        remainingDistance() <= std::max(stoppingDistance, 0.05f)) {
        arrived_ = true;
        crowd_->resetMoveTarget(index_);
        halt();
    }
}

}  // namespace gw
