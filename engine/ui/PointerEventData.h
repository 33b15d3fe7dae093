#pragma once

#include <glm/vec2.hpp>

#include "engine/core/Ref.h"
#include "engine/ui/GraphicRaycaster.h"

namespace gw {

class Camera;
class GameObject;

// One finger's press as the event system tracks it and hands it to handlers.
struct PointerEventData {
    int pointerId = 0;
    glm::vec2 position{0};
    glm::vec2 pressPosition{0};
    glm::vec2 delta{0};
    // Overlay canvases are drawn without a camera, so this stays null for them.
    Camera* pressEventCamera = nullptr;
    RaycastResult pointerPressRaycast;
    RaycastResult pointerCurrentRaycast;
    Ref<GameObject> pointerPress;  // receives up and click
    Ref<GameObject> pointerDrag;   // receives the drag events
    bool dragging = false;
    bool eligibleForClick = false;
};

}  // namespace gw
