#include "engine/render/StaticBatcher.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <map>
#include <tuple>

#include <glm/geometric.hpp>
#include <glm/mat3x3.hpp>
#include <glm/matrix.hpp>


namespace gw {
namespace {

using GroupKey = std::tuple<const Material*, int, int, int, int>;

}  // namespace

uint64_t StaticBatcher::mix(uint64_t h, uint64_t v) {
    // A splitmix64 step: a reordering of the sources also reads as a change.
    h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
    h ^= h >> 31;
    h *= 0xbf58476d1ce4e5b9ull;
    return h ^ (h >> 29);
}

StaticBatcher::StaticBatcher(float cellSize) : cellSize_(cellSize > 0 ? cellSize : kCellSize) {}

void StaticBatcher::clear() {
    batches_.clear();
    built_ = false;
    count_ = 0;
    signature_ = 0;
}

bool StaticBatcher::update(const std::vector<StaticBatchSource>& sources) {
    uint64_t sig = 0;
    for (const auto& s : sources) sig = mix(sig, s.identity);
    if (built_ && sig == signature_ && sources.size() == count_) return false;
    built_ = true;
    signature_ = sig;
    count_ = sources.size();
    batches_.clear();

    std::map<GroupKey, size_t> groups;
    std::vector<Vertex> world;
    // Where each of the current source's vertices went in each batch it
    // reached, so a vertex shared by triangles of one cell is copied once.
    std::vector<std::pair<size_t, std::vector<uint32_t>>> placed;
    for (const auto& s : sources) {
        if (!s.mesh || s.mesh->indices.empty()) continue;
        const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(s.model)));
        // A mirroring scale turns the triangles inside out; flip them back.
        const bool mirrored = glm::determinant(glm::mat3(s.model)) < 0;
        world.clear();
        for (Vertex v : s.mesh->vertices) {
            v.position = glm::vec3(s.model * glm::vec4(v.position, 1));
            const glm::vec3 n = normalMatrix * v.normal;
            const float len = glm::length(n);
            v.normal = len > 0 ? n / len : glm::vec3(0, 1, 0);
            world.push_back(v);
        }
        placed.clear();
        const auto& idx = s.mesh->indices;
        for (size_t i = 0; i + 2 < idx.size(); i += 3) {
            const uint32_t corner[3] = {idx[i], idx[mirrored ? i + 2 : i + 1], idx[mirrored ? i + 1 : i + 2]};
            if (corner[0] >= world.size() || corner[1] >= world.size() || corner[2] >= world.size()) continue;
            // Each triangle goes to the cell its middle lies in: a floor or wall
            // that spans the arena is cut up, so every piece is culled and lit
            // by the lights near it rather than by every light it reaches.
            const glm::vec3 mid = (world[corner[0]].position + world[corner[1]].position + world[corner[2]].position) / (3.f * cellSize_);
            const GroupKey key{s.material.get(), s.layer, int(std::floor(mid.x)), int(std::floor(mid.y)), int(std::floor(mid.z))};
            auto [it, fresh] = groups.try_emplace(key, batches_.size());
            if (fresh) {
                Batch b;
                b.mesh = std::make_shared<Mesh>();
                b.mesh->name = "static batch";
                b.material = s.material;
                b.layer = s.layer;
                batches_.push_back(std::move(b));
            }
            auto at = std::find_if(placed.begin(), placed.end(), [&](const auto& p) { return p.first == it->second; });
            if (at == placed.end()) {
                placed.emplace_back(it->second, std::vector<uint32_t>(world.size(), UINT32_MAX));
                at = std::prev(placed.end());
                ++batches_[it->second].sourceCount;
            }
            Mesh& out = *batches_[it->second].mesh;
            for (uint32_t k : corner) {
                uint32_t& to = at->second[k];
                if (to == UINT32_MAX) {
                    to = uint32_t(out.vertices.size());
                    out.vertices.push_back(world[k]);
                }
                out.indices.push_back(to);
            }
        }
    }
    for (auto& b : batches_) b.mesh->recalculateBounds();
    return true;
}

}  // namespace gw
