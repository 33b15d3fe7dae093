#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/graphics/Mesh.h"

namespace gw::content {

// Low-poly meshes made from parameters, centred on the origin.
//
// Winding: our frame is left-handed (+X right, +Y up, +Z forward) and front
// faces wind counter-clockwise as seen from outside, which the renderer's
// left-handed projection keeps counter-clockwise on screen. In numbers that
// makes cross(b - a, c - a) point INTO the solid; `outwardNormal` gives the
// outward one. Every primitive here passes that check.
//
// The cached getters share one mesh between callers with equal parameters:
// never edit what they return (merge it or copy it first).
class Primitives {
public:
    enum class Shading { Smooth, Flat };

    // Full extents.
    static MeshPtr box(const glm::vec3& size, const glm::vec4& color = glm::vec4(1));
    // Edges rounded with `radius`, `segments` steps per quarter (1 = chamfer).
    static MeshPtr roundedBox(const glm::vec3& size, float radius, int segments = 2, const glm::vec4& color = glm::vec4(1));
    static MeshPtr sphere(float radius, int slices = 10, int stacks = 6, Shading shading = Shading::Flat,
                          const glm::vec4& color = glm::vec4(1));
    // Along Y: total height includes both caps.
    static MeshPtr capsule(float radius, float height, int slices = 8, int capStacks = 2, const glm::vec4& color = glm::vec4(1));
    // Along Y, closed with caps. Different radii make a frustum.
    static MeshPtr cylinder(float radiusBottom, float radiusTop, float height, int slices = 10,
                            Shading shading = Shading::Smooth, const glm::vec4& color = glm::vec4(1));
    static MeshPtr cone(float radius, float height, int slices = 10, const glm::vec4& color = glm::vec4(1));
    // Single-sided, facing +Y, in the XZ plane; `uvRepeat` tiles textures.
    static MeshPtr plane(const glm::vec2& size, const glm::vec2& uvRepeat = glm::vec2(1), const glm::vec4& color = glm::vec4(1));
    // Single-sided, facing -Z (towards a viewer in front of it), in the XY plane.
    static MeshPtr quad(const glm::vec2& size, const glm::vec4& color = glm::vec4(1));

    // The outward normal of triangle (a, b, c) under the winding above.
    static glm::vec3 outwardNormal(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c);
    // Gives every triangle its own vertices and face normal (the faceted look).
    static void flatten(Mesh& mesh);
};

}  // namespace gw::content
