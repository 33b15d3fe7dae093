#pragma once

// Navigation: a mesh baked from each scene's static colliders when it loads,
// and a Detour crowd per scene moving the NavMeshAgents every frame (in the
// navigate step, just before the animators).
//
// Install after the physics system: `engine.addSystem<NavigationSystem>();`.
// Tests that build a level by hand call `bake(scene)` when it is complete.
#include <map>
#include <memory>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/nav/NavMesh.h"

class dtCrowd;

namespace gw {

class NavMeshAgent;

class NavigationSystem : public EngineSystem {
public:
    ~NavigationSystem() override;
    const char* systemName() const override { return "Navigation"; }

    void sceneLoaded(Scene& scene) override;
    void sceneUnloading(Scene& scene) override;
    void adopt(Component& c) override;
    void navigate(float dt) override;

    // Bakes (again) and puts the scene's agents on the new mesh.
    NavMesh* bake(Scene& scene, const NavMeshBuildSettings& settings = {});
    NavMesh* meshFor(const Scene* scene) const;
    std::vector<const NavMesh*> meshes() const;

    void add(NavMeshAgent& agent);
    void remove(NavMeshAgent& agent);
    // Moves the crowds by dt; navigate calls it with the frame time.
    void updateCrowds(float dt);

    static constexpr int kMaxAgentsPerScene = 256;

private:
    friend class NavMeshAgent;
    struct SceneNav {
        std::unique_ptr<NavMesh> mesh;
        dtCrowd* crowd = nullptr;
        ~SceneNav();
    };
    SceneNav* navFor(const Scene* scene) const;
    bool place(NavMeshAgent& agent);
    void unplace(NavMeshAgent& agent);
    void drop(Scene* scene);

    std::map<const Scene*, std::unique_ptr<SceneNav>> scenes_;
    std::vector<NavMeshAgent*> agents_;
};

}  // namespace gw
