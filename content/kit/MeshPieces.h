#pragma once

#include <string>

#include <glm/vec3.hpp>

#include "engine/graphics/Mesh.h"
#include "engine/render/Material.h"

namespace gw {
class GameObject;
}

namespace gw::content {

// The two shapes every kit builder places: an empty pivot and a mesh piece,
// each under a parent at a local pose (Euler degrees, Z-X-Y).
class MeshPieces {
public:
    static GameObject* pivot(GameObject& parent, std::string name, const glm::vec3& position,
                             const glm::vec3& eulerDegrees = glm::vec3(0));
    static GameObject* mesh(GameObject& parent, std::string name, MeshPtr mesh, MaterialPtr material,
                            const glm::vec3& position = glm::vec3(0), const glm::vec3& eulerDegrees = glm::vec3(0),
                            const glm::vec3& scale = glm::vec3(1));
};

}  // namespace gw::content
