/*
 * Turns the triangles of a scene's static colliders into a Detour navigation mesh and answers
 * nearest-point and path queries on it. A bake gathers world triangles, voxelises them with
 * Recast, reduces the voxels to polygons and packs those for Detour; any step that fails logs its
 * name and yields null. The queries use the mesh's own query object, whose search state is reused
 * from call to call, so one mesh should not be queried from two threads at once.
 */
#include "engine/nav/NavMesh.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <Recast.h>

#include <algorithm>
#include <chrono>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/nav/NavigationSystem.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace gw {

namespace {

// Detour's default filter rejects polygons whose flags are all zero, so without this bit every
// search on the mesh would find nothing.
constexpr unsigned short kWalkableFlag = 1;

// Recast's intermediate products, freed however the bake ends.
struct BakeScratch {
    rcHeightfield* solid = nullptr;
    rcCompactHeightfield* compact = nullptr;
    rcContourSet* contours = nullptr;
    rcPolyMesh* polys = nullptr;
    rcPolyMeshDetail* detail = nullptr;
    // The Recast free functions accept null, so a bake that stops early can leave the later
    // products unset.
    ~BakeScratch() {
        rcFreeHeightField(solid);
        rcFreeCompactHeightfield(compact);
        rcFreeContourSet(contours);
        rcFreePolyMesh(polys);
        rcFreePolyMeshDetail(detail);
    }
};

// Appends three vertices per triangle, depth first. An inactive object ends the walk for its whole
// subtree; triggers, disabled colliders and controllers are skipped one by one, and their children
// are still visited.
void collect(const GameObject& go, std::vector<glm::vec3>& out) {
    if (!go.activeInHierarchy()) return;
    for (const auto& c : go.components()) {
        auto* col = dynamic_cast<Collider*>(c.get());
        if (!col || col->isTrigger || !col->enabled() || col->asController()) continue;
        // Whatever can move is left to the agents' avoidance.
        if (col->GetComponentInParent<Rigidbody>()) continue;
        col->appendTriangles(out);
    }
    for (const auto& child : go.children()) collect(*child, out);
}

}  // namespace

// The query points into the mesh, so it goes first.
NavMesh::~NavMesh() {
    dtFreeNavMeshQuery(query_);
    dtFreeNavMesh(mesh_);
}

std::vector<glm::vec3> NavMesh::CollectTriangles(Scene& scene) {
    std::vector<glm::vec3> out;
    for (GameObject* root : scene.GetRootGameObjects()) collect(*root, out);
    return out;
}

std::unique_ptr<NavMesh> NavMesh::Bake(Scene& scene, const NavMeshBuildSettings& settings) {
    const auto t0 = std::chrono::steady_clock::now();
    auto mesh = BakeTriangles(CollectTriangles(scene), scene.name(), settings);
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    if (mesh)
        Log::infof("NavMesh baked for {} in {} ms ({} triangles)", scene.name(), int(std::lround(ms)), mesh->sourceTriangles_);
    return mesh;
}

// The input is an unindexed triangle list, so the index buffer simply counts up: 4 triangles give
// 12 vertices, 36 floats and indices 0 to 11.
std::unique_ptr<NavMesh> NavMesh::BakeTriangles(const std::vector<glm::vec3>& triangles, const std::string& name,
                                                const NavMeshBuildSettings& s) {
    const int ntris = int(triangles.size() / 3);
    if (ntris == 0) {
        Log::infof("NavMesh for {} not baked: no static colliders", name);
        return nullptr;
    }
    std::vector<float> verts;
    verts.reserve(triangles.size() * 3);
    for (const glm::vec3& v : triangles) verts.insert(verts.end(), {v.x, v.y, v.z});
    std::vector<int> tris(size_t(ntris) * 3);
    for (int i = 0; i < ntris * 3; ++i) tris[size_t(i)] = i;
    const int nverts = int(triangles.size());

    rcConfig cfg{};
    rcCalcBounds(verts.data(), nverts, cfg.bmin, cfg.bmax);
    const float extent = std::max(cfg.bmax[0] - cfg.bmin[0], cfg.bmax[2] - cfg.bmin[2]);
    // Cells grow once the longer horizontal side exceeds maxCellsPerSide cells. With the defaults
    // a 600 m level gets 600 / 1500 = 0.4 m cells instead of 0.2 m. The lower bound of 16 keeps
    // the divisor positive.
    cfg.cs = std::max(s.cellSize, extent / float(std::max(s.maxCellsPerSide, 16)));
    cfg.ch = s.cellHeight;
    cfg.walkableSlopeAngle = s.agentSlope;
    // Recast wants these in cells. Height and radius round up and climb rounds down, so the error
    // never lets an agent through a gap or up a step too big for it: with 0.2 m cells a radius of
    // 0.5 becomes 3 cells, and with 0.1 m layers a climb of 0.45 becomes 4.
    cfg.walkableHeight = int(std::ceil(s.agentHeight / cfg.ch));
    cfg.walkableClimb = int(std::floor(s.agentClimb / cfg.ch));
    cfg.walkableRadius = int(std::ceil(s.agentRadius / cfg.cs));
    cfg.maxEdgeLen = int(12.f / cfg.cs);
    cfg.maxSimplificationError = 1.3f;
    // Areas are in cells: at 0.2 m, 64 cells are 2.56 square metres, and smaller isolated patches
    // such as crate tops are dropped.
    cfg.minRegionArea = 8 * 8;
    cfg.mergeRegionArea = 20 * 20;
    cfg.maxVertsPerPoly = 6;
    cfg.detailSampleDist = 6 * cfg.cs;
    cfg.detailSampleMaxError = 1 * cfg.ch;
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);

    rcContext ctx(false);
    BakeScratch b;
    auto fail = [&](const char* step) {
        Log::errorf("NavMesh for {} not baked: {} failed", name, step);
        return std::unique_ptr<NavMesh>();
    };
    b.solid = rcAllocHeightfield();
    if (!b.solid || !rcCreateHeightfield(&ctx, *b.solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
        return fail("heightfield");
    std::vector<unsigned char> areas(size_t(ntris), 0);
    // Marks triangles by the slope of their normal, so winding matters: a floor wound to face down
    // stays unwalkable. Unmarked triangles are still rasterised, as obstacles.
    rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, verts.data(), nverts, tris.data(), ntris, areas.data());
    if (!rcRasterizeTriangles(&ctx, verts.data(), nverts, tris.data(), areas.data(), ntris, *b.solid, cfg.walkableClimb))
        return fail("rasterising");
    // This filter can make spans walkable again, so it runs before the two that take walkability
    // away; run later, it could undo the ledge filter.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *b.solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *b.solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *b.solid);
    b.compact = rcAllocCompactHeightfield();
    if (!b.compact || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *b.solid, *b.compact))
        return fail("compaction");
    // Shrinks the walkable area by the agent radius, so a path for the agent's centre keeps its
    // body clear of walls. It must come before the distance field and regions, which are built
    // from what is left.
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *b.compact)) return fail("erosion");
    if (!rcBuildDistanceField(&ctx, *b.compact)) return fail("distance field");
    if (!rcBuildRegions(&ctx, *b.compact, 0, cfg.minRegionArea, cfg.mergeRegionArea)) return fail("regions");
    b.contours = rcAllocContourSet();
    if (!b.contours || !rcBuildContours(&ctx, *b.compact, cfg.maxSimplificationError, cfg.maxEdgeLen, *b.contours))
        return fail("contours");
    b.polys = rcAllocPolyMesh();
    if (!b.polys || !rcBuildPolyMesh(&ctx, *b.contours, cfg.maxVertsPerPoly, *b.polys)) return fail("polygons");
    b.detail = rcAllocPolyMeshDetail();
    if (!b.detail || !rcBuildPolyMeshDetail(&ctx, *b.polys, *b.compact, cfg.detailSampleDist, cfg.detailSampleMaxError, *b.detail))
        return fail("detail mesh");
    // An empty result is logged as information, not as an error. Detour refuses zero polygons, so
    // going on would end in a failure message instead.
    if (b.polys->npolys == 0) {
        Log::infof("NavMesh for {} not baked: nothing walkable", name);
        return nullptr;
    }
    for (int i = 0; i < b.polys->npolys; ++i)
        b.polys->flags[i] = b.polys->areas[i] == RC_WALKABLE_AREA ? kWalkableFlag : 0;

    dtNavMeshCreateParams params{};
    params.verts = b.polys->verts;
    params.vertCount = b.polys->nverts;
    params.polys = b.polys->polys;
    params.polyAreas = b.polys->areas;
    params.polyFlags = b.polys->flags;
    params.polyCount = b.polys->npolys;
    params.nvp = b.polys->nvp;
    params.detailMeshes = b.detail->meshes;
    params.detailVerts = b.detail->verts;
    params.detailVertsCount = b.detail->nverts;
    params.detailTris = b.detail->tris;
    params.detailTriCount = b.detail->ntris;
    // Detour takes these in world units, unlike the cell counts in cfg.
    params.walkableHeight = s.agentHeight;
    params.walkableRadius = s.agentRadius;
    params.walkableClimb = s.agentClimb;
    rcVcopy(params.bmin, b.polys->bmin);
    rcVcopy(params.bmax, b.polys->bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;
    unsigned char* data = nullptr;
    int size = 0;
    if (!dtCreateNavMeshData(&params, &data, &size)) return fail("Detour data");

    std::unique_ptr<NavMesh> out(new NavMesh);
    out->mesh_ = dtAllocNavMesh();
    // With DT_TILE_FREE_DATA the mesh owns the data once init succeeds; until then it has to be
    // freed here.
    if (!out->mesh_ || dtStatusFailed(out->mesh_->init(data, size, DT_TILE_FREE_DATA))) {
        dtFree(data);
        return fail("Detour mesh");
    }
    out->query_ = dtAllocNavMeshQuery();
    if (!out->query_ || dtStatusFailed(out->query_->init(out->mesh_, 4096))) return fail("Detour query");
    out->sourceTriangles_ = ntris;
    return out;
}

bool NavMesh::sample(const glm::vec3& p, NavMeshHit& hit, float maxDistance) const {
    hit = {};
    // Written as a negation so that NaN is turned away along with zero and negative distances.
    if (!query_ || !(maxDistance > 0)) return false;
    const float extents[3] = {maxDistance, maxDistance, maxDistance};
    dtQueryFilter filter;
    dtPolyRef ref = 0;
    float nearest[3];
    if (dtStatusFailed(query_->findNearestPoly(&p.x, extents, &filter, &ref, nearest)) || !ref) return false;
    const glm::vec3 at(nearest[0], nearest[1], nearest[2]);
    const float d = glm::length(at - p);
    // The search covers a box, whose corners lie farther off than its half-size: at maxDistance 2
    // a corner is about 3.46 away. This check cuts the box down to a sphere.
    if (d > maxDistance) return false;
    hit = {at, d, true};
    return true;
}

bool NavMesh::SamplePosition(const glm::vec3& p, NavMeshHit& hit, float maxDistance) {
    hit = {};
    auto* nav = Engine::currentSystem<NavigationSystem>();
    if (!nav) return false;
    NavMeshHit best;
    for (const NavMesh* m : nav->meshes()) {
        NavMeshHit h;
        if (m->sample(p, h, maxDistance) && (!best.hit || h.distance < best.distance)) best = h;
    }
    hit = best;
    return best.hit;
}

// Snaps both ends to the mesh, finds the polygons between them, then pulls the route straight into
// corners. Ends may be up to 2 m off sideways and 4 m vertically. Corners can hold a partial route
// even when the result is false.
bool NavMesh::CalculatePath(const glm::vec3& from, const glm::vec3& to, std::vector<glm::vec3>& corners) const {
    corners.clear();
    if (!query_) return false;
    const float extents[3] = {2, 4, 2};
    dtQueryFilter filter;
    dtPolyRef start = 0, end = 0;
    float a[3], b[3];
    query_->findNearestPoly(&from.x, extents, &filter, &start, a);
    query_->findNearestPoly(&to.x, extents, &filter, &end, b);
    if (!start || !end) return false;
    constexpr int kMax = 256;
    dtPolyRef path[kMax];
    int count = 0;
    // An unreachable goal, or a route of more than 256 polygons, still counts as success here but
    // stops early. The last corner is therefore compared with b, the snapped goal: a target 1.5 m
    // past the mesh edge passes if the route reaches that edge.
    if (dtStatusFailed(query_->findPath(start, end, a, b, &filter, path, &count, kMax)) || count == 0) return false;
    float straight[kMax * 3];
    int n = 0;
    query_->findStraightPath(a, b, path, count, straight, nullptr, nullptr, &n, kMax);
    for (int i = 0; i < n; ++i) corners.emplace_back(straight[i * 3], straight[i * 3 + 1], straight[i * 3 + 2]);
    // A partial path ends short of the goal: report it as no path.
    return n > 0 && glm::length(corners.back() - glm::vec3(b[0], b[1], b[2])) < 0.5f;
}

}  // namespace gw
