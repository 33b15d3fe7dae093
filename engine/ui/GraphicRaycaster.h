#pragma once

#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace gw {

class GameObject;
class Graphic;
struct PointerEventData;

struct RaycastResult {
    Ref<GameObject> gameObject;
    Ref<Graphic> graphic;
    int sortingOrder = 0;
    int depth = 0;  // draw position within its canvas; higher is on top
    glm::vec2 screenPosition{0};

    bool isValid() const { return bool(gameObject); }
};

// Hit tests the graphics of the canvas on its object. Disabled, the canvas
// lets every touch through.
class GraphicRaycaster : public Behaviour {
    GW_COMPONENT(GraphicRaycaster, Behaviour)
public:
    // Appends the raycast targets under the point, topmost first.
    void Raycast(glm::vec2 screenPoint, std::vector<RaycastResult>& results) const;
    void Raycast(const PointerEventData& eventData, std::vector<RaycastResult>& results) const;
};

}  // namespace gw
