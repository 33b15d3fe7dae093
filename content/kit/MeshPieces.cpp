/*
 * Creates child objects at a local pose, either bare or with a MeshRenderer.
 */
#include "content/kit/MeshPieces.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"

namespace gw::content {

GameObject* MeshPieces::pivot(GameObject& parent, std::string name, const glm::vec3& position, const glm::vec3& eulerDegrees) {
    GameObject* go = GameObject::Create(std::move(name), &parent);
    go->transform().localPosition(position);
    go->transform().localEulerAngles(eulerDegrees);
    return go;
}

// Builds on pivot() and adds scale and renderer. The scale sits on the piece's own transform, so
// anything to be placed unscaled belongs under a pivot instead.
GameObject* MeshPieces::mesh(GameObject& parent, std::string name, MeshPtr mesh, MaterialPtr material, const glm::vec3& position,
                        const glm::vec3& eulerDegrees, const glm::vec3& scale) {
    GameObject* go = pivot(parent, std::move(name), position, eulerDegrees);
    go->transform().localScale(scale);
    go->AddComponent<MeshRenderer>(std::move(mesh), std::move(material));
    return go;
}

}  // namespace gw::content
