/*
 * Turns one list of particles into quads facing one camera. Positions go to world space first,
 * because both the depth sort and the corners need them; then each particle adds four corners and
 * six indices in the chosen order.
 */
#include "engine/render/ParticleQuads.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

namespace gw {

void ParticleQuads::build(const std::vector<ParticleSystem::Particle>& particles, const glm::mat4& toWorld,
                          const View& view, bool backToFront, std::vector<Vertex>& vertices,
                          std::vector<uint32_t>& indices) {
    std::vector<glm::vec3> world(particles.size());
    for (size_t i = 0; i < particles.size(); ++i) world[i] = glm::vec3(toWorld * glm::vec4(particles[i].position, 1));
    // Indices are sorted instead of particles, so the caller's list stays untouched and world[i]
    // still belongs to particles[i].
    std::vector<size_t> order(particles.size());
    std::iota(order.begin(), order.end(), size_t(0));
    if (backToFront)
        std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
            return glm::distance(view.eye, world[a]) > glm::distance(view.eye, world[b]);
        });
    const glm::vec3 facing = glm::normalize(glm::cross(view.up, view.right));  // towards the camera
    for (size_t i : order) {
        const ParticleSystem::Particle& p = particles[i];
        const float a = glm::radians(p.rotation), h = p.size * 0.5f;
        // At rotation 90, r lies along view.up and u along minus view.right: a quarter turn
        // counter-clockwise on screen.
        const glm::vec3 r = (view.right * std::cos(a) + view.up * std::sin(a)) * h;
        const glm::vec3 u = (view.up * std::cos(a) - view.right * std::sin(a)) * h;
        const glm::vec3& c = world[i];
        const glm::vec4 col = p.color.vec();
        // Corners are numbered from what the list already holds, so appending to a filled list
        // keeps earlier quads intact.
        const auto base = uint32_t(vertices.size());
        vertices.push_back({c - r - u, facing, {0, 0}, col});
        vertices.push_back({c + r - u, facing, {1, 0}, col});
        vertices.push_back({c + r + u, facing, {1, 1}, col});
        vertices.push_back({c - r + u, facing, {0, 1}, col});
        for (uint32_t k : {0u, 1u, 2u, 0u, 2u, 3u}) indices.push_back(base + k);
    }
}

}  // namespace gw
