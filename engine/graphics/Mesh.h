#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Ray.h"

namespace gw {

struct Vertex {
    glm::vec3 position{0};
    glm::vec3 normal{0, 1, 0};
    glm::vec2 uv{0};
    glm::vec4 color{1};
};

// Triangles in object space. Shared between renderers (and colliders built
// from it); the renderer uploads again when `version` moves.
class Mesh {
public:
    std::string name;
    std::vector<Vertex> vertices;
    std::vector<uint32_t> indices;  // three per triangle
    Bounds bounds;
    uint64_t version = 1;

    void recalculateBounds() {
        if (vertices.empty()) {
            bounds = {};
            return;
        }
        bounds = {vertices[0].position, vertices[0].position};
        for (const auto& v : vertices) bounds.encapsulate(v.position);
    }
    void markChanged() { ++version; }
};
using MeshPtr = std::shared_ptr<Mesh>;

}  // namespace gw
