#include "engine/render/StaticBatcher.h"

#include <cmath>
#include <map>
#include <tuple>

#include <glm/geometric.hpp>
#include <glm/mat3x3.hpp>
#include <glm/matrix.hpp>

#include "engine/render/Frustum.h"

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
    for (const auto& s : sources) {
        if (!s.mesh || s.mesh->indices.empty()) continue;
        const Bounds world = Frustum::transformBounds(s.mesh->bounds, s.model);
        const glm::vec3 c = world.center() / kCellSize;
        const GroupKey key{s.material.get(), s.layer, int(std::floor(c.x)), int(std::floor(c.y)), int(std::floor(c.z))};
        auto [it, fresh] = groups.try_emplace(key, batches_.size());
        if (fresh) {
            Batch b;
            b.mesh = std::make_shared<Mesh>();
            b.mesh->name = "static batch";
            b.material = s.material;
            b.layer = s.layer;
            batches_.push_back(std::move(b));
        }
        Batch& b = batches_[it->second];
        Mesh& out = *b.mesh;
        ++b.sourceCount;

        const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(s.model)));
        // A mirroring scale turns the triangles inside out; flip them back.
        const bool mirrored = glm::determinant(glm::mat3(s.model)) < 0;
        const auto base = uint32_t(out.vertices.size());
        for (Vertex v : s.mesh->vertices) {
            v.position = glm::vec3(s.model * glm::vec4(v.position, 1));
            const glm::vec3 n = normalMatrix * v.normal;
            const float len = glm::length(n);
            v.normal = len > 0 ? n / len : glm::vec3(0, 1, 0);
            out.vertices.push_back(v);
        }
        const auto& idx = s.mesh->indices;
        for (size_t i = 0; i + 2 < idx.size(); i += 3) {
            out.indices.push_back(base + idx[i]);
            out.indices.push_back(base + idx[mirrored ? i + 2 : i + 1]);
            out.indices.push_back(base + idx[mirrored ? i + 1 : i + 2]);
        }
    }
    for (auto& b : batches_) b.mesh->recalculateBounds();
    return true;
}

}  // namespace gw
