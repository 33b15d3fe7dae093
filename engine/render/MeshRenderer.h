#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/graphics/Mesh.h"
#include "engine/render/Material.h"

namespace gw {

// Draws a mesh with its object's transform. One material per mesh; extra
// materials are ignored, a missing one draws in a plain grey.
class MeshRenderer : public Component {
    GW_COMPONENT(MeshRenderer, Component)
public:
    MeshRenderer() = default;
    MeshRenderer(MeshPtr m, MaterialPtr mat) : mesh(std::move(m)) { materials.push_back(std::move(mat)); }

    MeshPtr mesh;
    std::vector<MaterialPtr> materials;
    bool enabled = true;
    bool castShadows = true;
    // Never moves: the renderer merges it with the other static opaque
    // renderers of its material nearby into one draw. Moving it anyway costs a
    // rebuild of the merged geometry on the next frame, not a wrong picture.
    bool isStatic = false;

    MaterialPtr material() const { return materials.empty() ? nullptr : materials.front(); }
    void material(MaterialPtr m) {
        if (materials.empty()) materials.push_back(std::move(m));
        else materials.front() = std::move(m);
    }
};

}  // namespace gw
