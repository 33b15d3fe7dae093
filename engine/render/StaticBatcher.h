#pragma once

#include <cstdint>
#include <vector>

#include <glm/mat4x4.hpp>

#include "engine/graphics/Mesh.h"
#include "engine/render/Material.h"

namespace gw {

// One static renderer as the batcher needs it. `identity` changes whenever
// anything about it changes (object, transform, mesh or material).
struct StaticBatchSource {
    const Mesh* mesh = nullptr;
    MaterialPtr material;
    glm::mat4 model{1};
    int layer = 0;
    uint64_t identity = 0;
};

// Merges static geometry into world-space meshes, one per material, layer and
// cell of space (each triangle by where its middle lies), so a level of many
// boxes costs a handful of draws while each merged mesh stays small enough to
// cull and to light by its own lights.
class StaticBatcher {
public:
    struct Batch {
        MeshPtr mesh;  // world space
        MaterialPtr material;
        int layer = 0;
        int sourceCount = 0;
    };
    static constexpr float kCellSize = 16.f;

    explicit StaticBatcher(float cellSize = kCellSize);

    // Rebuilds only when the set of sources differs from the last call.
    // Returns true when it rebuilt.
    bool update(const std::vector<StaticBatchSource>& sources);
    const std::vector<Batch>& batches() const { return batches_; }
    void clear();

    // Folds `value` into the hash `h`; order matters. For building identities.
    static uint64_t mix(uint64_t h, uint64_t value);

private:
    std::vector<Batch> batches_;
    uint64_t signature_ = 0;
    size_t count_ = 0;
    bool built_ = false;
    float cellSize_;
};

}  // namespace gw
