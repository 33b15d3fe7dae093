/*
 * Keeps one navigation mesh and crowd per loaded scene and steps the agents in them. Loading a
 * scene bakes its mesh and places the agents already waiting there; unloading takes them off
 * before the crowd is freed. The agent list does not own its entries: agents join through add or
 * adopt and leave through remove, while place and unplace change just their slot in a crowd.
 */
#include "engine/nav/NavigationSystem.h"

#include <DetourCrowd.h>

#include <algorithm>
#include <cstring>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshAgent.h"

namespace gw {

// Runs before the mesh member is destroyed, so the crowd goes before the mesh it walks on.
NavigationSystem::SceneNav::~SceneNav() { dtFreeCrowd(crowd); }

// Agents may outlive the system, so their links are cut before the crowds are freed; their
// destructors then find no system to call.
NavigationSystem::~NavigationSystem() {
    for (NavMeshAgent* a : agents_) {
        a->index_ = -1;
        a->crowd_ = nullptr;
        a->system_ = nullptr;
    }
    agents_.clear();
    scenes_.clear();
}

void NavigationSystem::sceneLoaded(Scene& scene) { bake(scene); }

void NavigationSystem::sceneUnloading(Scene& scene) { drop(&scene); }

// Agents leave the crowd while it still exists, but stay in agents_ so that a later bake can place
// them again.
void NavigationSystem::drop(Scene* scene) {
    for (NavMeshAgent* a : agents_)
        if (a->scene_ == scene) unplace(*a);
    scenes_.erase(scene);
}

// The old mesh goes first, so a failed bake leaves the scene with none. The returned pointer
// belongs to scenes_ and dies with the next bake or unload of this scene.
NavMesh* NavigationSystem::bake(Scene& scene, const NavMeshBuildSettings& settings) {
    drop(&scene);
    auto mesh = NavMesh::Bake(scene, settings);
    if (!mesh) return nullptr;
    auto nav = std::make_unique<SceneNav>();
    nav->crowd = dtAllocCrowd();
    if (!nav->crowd || !nav->crowd->init(kMaxAgentsPerScene, 2.f, mesh->detourMesh())) {
        Log::errorf("Navigation crowd for {} could not start", scene.name());
        return nullptr;
    }
    // Few samples per agent: zombies in a crowd need to part, not to dance.
    dtObstacleAvoidanceParams avoid;
    // Slot 0 is the one fillParameters selects. Copying it first keeps the settings not changed
    // below. Five divisions on two rings plus the centre make 11 candidate velocities, tried in a
    // single pass.
    std::memcpy(&avoid, nav->crowd->getObstacleAvoidanceParams(0), sizeof(avoid));
    avoid.velBias = 0.5f;
    avoid.adaptiveDivs = 5;
    avoid.adaptiveRings = 2;
    avoid.adaptiveDepth = 1;
    nav->crowd->setObstacleAvoidanceParams(0, &avoid);
    nav->mesh = std::move(mesh);
    NavMesh* raw = nav->mesh.get();
    // Stored before the loop below, because place() looks the scene up here.
    scenes_[&scene] = std::move(nav);
    for (NavMeshAgent* a : agents_)
        if (a->gameObject() && a->gameObject()->scene() == &scene) place(*a);
    return raw;
}

NavigationSystem::SceneNav* NavigationSystem::navFor(const Scene* scene) const {
    auto it = scenes_.find(scene);
    return it == scenes_.end() ? nullptr : it->second.get();
}

NavMesh* NavigationSystem::meshFor(const Scene* scene) const {
    SceneNav* nav = navFor(scene);
    return nav ? nav->mesh.get() : nullptr;
}

std::vector<const NavMesh*> NavigationSystem::meshes() const {
    std::vector<const NavMesh*> out;
    for (const auto& [scene, nav] : scenes_) out.push_back(nav->mesh.get());
    return out;
}

void NavigationSystem::adopt(Component& c) {
    if (auto* agent = dynamic_cast<NavMeshAgent*>(&c)) add(*agent);
}

// Can be called repeatedly: an agent is listed once, and a repeat call merely tries to place it
// again. One that belongs to another system is left alone.
void NavigationSystem::add(NavMeshAgent& agent) {
    if (agent.system_ && agent.system_ != this) return;
    if (!agent.system_) {
        agent.system_ = this;
        agents_.push_back(&agent);
    }
    place(agent);
}

void NavigationSystem::remove(NavMeshAgent& agent) {
    if (agent.system_ != this) return;
    unplace(agent);
    agent.system_ = nullptr;
    agents_.erase(std::remove(agents_.begin(), agents_.end(), &agent), agents_.end());
}

// Gives the agent a crowd slot at the nearest mesh point within placementRange; does nothing if it
// already has one.
bool NavigationSystem::place(NavMeshAgent& agent) {
    if (agent.index_ >= 0) return true;
    GameObject* go = agent.gameObject();
    SceneNav* nav = go ? navFor(go->scene()) : nullptr;
    if (!nav) return false;  // no mesh yet: tried again when one is baked
    const glm::vec3 at = agent.transform().position();
    NavMeshHit hit;
    if (!nav->mesh->sample(at, hit, agent.placementRange)) {
        if (!agent.reportedOffMesh_)
            Log::warningf("NavMeshAgent on '{}' is off the navigation mesh at ({:.2f}, {:.2f}, {:.2f})", go->name, at.x,
                          at.y, at.z);
        // Limits the warning to one per failure and also stops updateCrowds from retrying each
        // frame.
        agent.reportedOffMesh_ = true;
        return false;
    }
    agent.crowd_ = nav->crowd;
    dtCrowdAgentParams params{};
    agent.fillParameters(params);
    const int index = nav->crowd->addAgent(&hit.position.x, &params);
    if (index < 0) {
        Log::errorf("NavMeshAgent on '{}' not added: the crowd holds {} agents at most", go->name, kMaxAgentsPerScene);
        agent.crowd_ = nullptr;
        return false;
    }
    agent.index_ = index;
    agent.scene_ = go->scene();
    agent.reportedOffMesh_ = false;
    agent.noteApplied();
    if (agent.updatePosition) agent.transform().position(hit.position + glm::vec3(0, agent.baseOffset, 0));
    // Taken after the snap, or the next update would mistake the snap for an outside move and warp
    // the agent.
    agent.written_ = agent.transform().position();
    // Resumes a walk cut short by a new bake or a warp. It needs index_ and crowd_ set above, or
    // SetDestination would call back into place().
    if (agent.hasDestination_ && !agent.arrived_) agent.SetDestination(agent.destination_);
    return true;
}

// Harmless for an agent without a slot. Its destination and its membership in agents_ are
// untouched.
void NavigationSystem::unplace(NavMeshAgent& agent) {
    if (agent.index_ >= 0 && agent.crowd_) agent.crowd_->removeAgent(agent.index_);
    agent.index_ = -1;
    agent.crowd_ = nullptr;
    agent.scene_ = nullptr;
}

void NavigationSystem::navigate(float dt) { updateCrowds(dt); }

// Runs in three passes: settings and outside moves go into the crowds, the crowds step, and the
// results come back to the transforms. A dt of zero or less skips all of it, outside moves
// included.
void NavigationSystem::updateCrowds(float dt) {
    if (dt <= 0) return;
    for (size_t i = 0; i < agents_.size(); ++i) {
        NavMeshAgent& a = *agents_[i];
        if (a.index_ < 0) {
            // Once reported off the mesh, an agent waits for a warp, a new destination,
            // re-enabling or a new bake.
            if (!a.reportedOffMesh_) place(a);
            continue;
        }
        // Moved by someone else (a spawner, a respawn): the agent goes along.
        if (a.updatePosition && glm::length(a.transform().position() - a.written_) > 0.01f) a.Warp(a.transform().position());
        a.applyParameters();
    }
    // Crowds are separate, so agents of different scenes do not avoid each other.
    for (auto& [scene, nav] : scenes_) nav->crowd->update(dt, nullptr);
    for (size_t i = 0; i < agents_.size(); ++i)
        if (agents_[i]->index_ >= 0) agents_[i]->afterUpdate(dt);
}

}  // namespace gw
