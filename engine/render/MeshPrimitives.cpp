/*
 * Builds box and sphere meshes out of separate quads, each with four vertices of its own sharing
 * one normal, so faces shade flat. Both builders finish by recalculating the bounds, once all the
 * vertices are in.
 */
#include "engine/render/MeshPrimitives.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

namespace gw {
namespace {

// Corners must run in order around the edge, as the two triangles share the diagonal from p[0] to
// p[2]. Indices are offset by the vertices already present: the second quad starts at 4.
void addQuad(Mesh& m, const glm::vec3 (&p)[4], glm::vec3 normal, glm::vec4 color) {
    const auto base = uint32_t(m.vertices.size());
    const glm::vec2 uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (int i = 0; i < 4; ++i) m.vertices.push_back({p[i], normal, uv[i], color});
    for (uint32_t k : {0u, 1u, 2u, 0u, 2u, 3u}) m.indices.push_back(base + k);
}

}  // namespace

MeshPtr MeshPrimitives::box(glm::vec3 size, glm::vec4 color) {
    auto m = std::make_shared<Mesh>();
    m->name = "box";
    const glm::vec3 h = size * 0.5f;
    // Each face: its normal and two axes across it.
    const glm::vec3 faces[6][3] = {{{0, 0, -1}, {1, 0, 0}, {0, 1, 0}}, {{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}},
                                   {{-1, 0, 0}, {0, 0, -1}, {0, 1, 0}}, {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
                                   {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},  {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}}};
    for (const auto& f : faces) {
        const glm::vec3 c = f[0] * h, u = f[1] * h, v = f[2] * h;
        // For size (2,4,6) the first face has c (0,0,-3), u (1,0,0), v (0,2,0), so its corners
        // start at (-1,-2,-3) and (1,-2,-3).
        addQuad(*m, {c - u - v, c + u - v, c + u + v, c - u + v}, f[0], color);
    }
    m->recalculateBounds();
    return m;
}

MeshPtr MeshPrimitives::sphere(float radius, int rings, int segments, glm::vec4 color) {
    auto m = std::make_shared<Mesh>();
    m->name = "sphere";
    // Fewer than 2 rings or 3 segments would enclose no volume.
    rings = std::max(rings, 2);
    segments = std::max(segments, 3);
    auto at = [&](int ring, int seg) {
        const float theta = glm::pi<float>() * float(ring) / float(rings);
        const float phi = glm::two_pi<float>() * float(seg) / float(segments);
        return radius * glm::vec3(std::sin(theta) * std::cos(phi), std::cos(theta), std::sin(theta) * std::sin(phi));
    };
    for (int r = 0; r < rings; ++r)
        for (int s = 0; s < segments; ++s) {
            // At the poles two corners meet, so one of the quad's triangles collapses to nothing.
            const glm::vec3 q[4] = {at(r, s), at(r, s + 1), at(r + 1, s + 1), at(r + 1, s)};
            addQuad(*m, q, glm::normalize(q[0] + q[1] + q[2] + q[3]), color);
        }
    m->recalculateBounds();
    return m;
}

}  // namespace gw
