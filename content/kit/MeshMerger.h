#pragma once

#include <functional>
#include <string>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/graphics/Mesh.h"

namespace gw {
class GameObject;
}

namespace gw::content {

// Combines meshes placed by transforms into one, so a prop of many
// primitives costs one draw call. A tint multiplies the vertex colours, which
// lets one white material serve a whole palette.
class MeshMerger {
public:
    void add(const Mesh& mesh, const glm::mat4& transform = glm::mat4(1), const glm::vec4& tint = glm::vec4(1));
    // The common case: a piece at a position, yaw/pitch/roll in degrees (Z-X-Y) and scale.
    void add(const MeshPtr& mesh, const glm::vec3& position, const glm::vec4& tint = glm::vec4(1),
             const glm::vec3& eulerDegrees = glm::vec3(0), const glm::vec3& scale = glm::vec3(1));

    bool empty() const { return mesh_.indices.empty(); }
    size_t vertexCount() const { return mesh_.vertices.size(); }
    // Hands out the merged mesh (bounds computed) and starts over.
    MeshPtr build(std::string name);

    // Built props shared by key: the first call makes the mesh, later ones
    // share it. Never edit what comes back.
    static MeshPtr cached(const std::string& key, const std::function<MeshPtr()>& make);

    static glm::mat4 trs(const glm::vec3& position, const glm::vec3& eulerDegrees = glm::vec3(0),
                         const glm::vec3& scale = glm::vec3(1));

    // Static batching: every enabled renderer below `root`, grouped by
    // material, becomes one mesh per material on new children named
    // "Mesh_Baked_<n>"; the originals stay, disabled, so colliders and tags
    // keep their objects. Returns the number of renderers folded in.
    static int bakeStatic(GameObject& root);

private:
    Mesh mesh_;
};

}  // namespace gw::content
