#pragma once

#include <cstdint>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "engine/graphics/Mesh.h"
#include "engine/render/ParticleSystem.h"

namespace gw {

// Live particles as camera-facing quads in world space, ready to draw in one
// call: each particle's size across, turned by its rotation about the view
// axis, tinted by its colour.
class ParticleQuads {
public:
    struct View {
        glm::vec3 eye{0};
        glm::vec3 right{1, 0, 0};
        glm::vec3 up{0, 1, 0};
    };
    // Appends four vertices and two triangles per particle. Blended particles
    // need `backToFront`; added light looks the same in any order.
    static void build(const std::vector<ParticleSystem::Particle>& particles, const glm::mat4& toWorld,
                      const View& view, bool backToFront, std::vector<Vertex>& vertices, std::vector<uint32_t>& indices);
};

}  // namespace gw
