#pragma once

// A Detour navigation mesh baked with Recast from a scene's static, solid
// colliders (boxes and meshes as they are, round shapes as their boxes).
//
//   NavMeshHit hit;
//   if (NavMesh::SamplePosition(spawnPoint, hit, 2)) zombie->transform().position(hit.position);
#include <memory>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

class dtNavMesh;
class dtNavMeshQuery;

namespace gw {

class Scene;

struct NavMeshHit {
    glm::vec3 position{0};
    float distance = 0;
    bool hit = false;
};

// Sizes of the agents the mesh is cut for, in metres and degrees.
struct NavMeshBuildSettings {
    float agentRadius = 0.4f;
    float agentHeight = 1.8f;
    float agentClimb = 0.4f;
    float agentSlope = 45.f;
    float cellSize = 0.2f;
    float cellHeight = 0.1f;
    int maxCellsPerSide = 1500;  // larger levels get coarser cells, not endless bakes
};

class NavMesh {
public:
    ~NavMesh();
    NavMesh(const NavMesh&) = delete;
    NavMesh& operator=(const NavMesh&) = delete;

    // Null (with a logged reason) when nothing walkable was found.
    static std::unique_ptr<NavMesh> Bake(Scene& scene, const NavMeshBuildSettings& settings = {});
    static std::unique_ptr<NavMesh> BakeTriangles(const std::vector<glm::vec3>& triangles, const std::string& name,
                                                  const NavMeshBuildSettings& settings = {});
    // The static, solid collider triangles of a scene's active objects.
    static std::vector<glm::vec3> CollectTriangles(Scene& scene);

    // Nearest point on the mesh within maxDistance of p.
    bool sample(const glm::vec3& p, NavMeshHit& hit, float maxDistance) const;
    // The same over every scene's mesh the navigation system holds.
    static bool SamplePosition(const glm::vec3& p, NavMeshHit& hit, float maxDistance);
    // Corner points of the shortest path; false when no path joins them.
    bool CalculatePath(const glm::vec3& from, const glm::vec3& to, std::vector<glm::vec3>& corners) const;

    dtNavMesh* detourMesh() const { return mesh_; }
    dtNavMeshQuery* query() const { return query_; }

private:
    NavMesh() = default;
    dtNavMesh* mesh_ = nullptr;
    dtNavMeshQuery* query_ = nullptr;
    int sourceTriangles_ = 0;
};

}  // namespace gw
