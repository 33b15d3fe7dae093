#pragma once

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/graphics/Mesh.h"

namespace gw {

// Flat-shaded primitives centred on the origin: every face keeps its own
// vertices, so low-poly facets read clearly under the lights.
class MeshPrimitives {
public:
    static MeshPtr box(glm::vec3 size, glm::vec4 color = glm::vec4(1));
    // `rings` bands from pole to pole, `segments` around.
    static MeshPtr sphere(float radius, int rings, int segments, glm::vec4 color = glm::vec4(1));
};

}  // namespace gw
