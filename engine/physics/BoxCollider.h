/*
 * Declares a box collider whose shape key is its size, so resizing the box changes the key; center
 * is not included.
 */
#pragma once

#include "engine/physics/Collider.h"

namespace gw {

class BoxCollider : public Collider {
    GW_COMPONENT(BoxCollider, Collider)
public:
    glm::vec3 size{1};

    std::unique_ptr<btCollisionShape> createShape(const glm::vec3& scale) const override;
    glm::vec4 shapeKey() const override { return {size, 0}; }
    void appendTriangles(std::vector<glm::vec3>& out) const override;
};

}  // namespace gw
