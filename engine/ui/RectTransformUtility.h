#pragma once

#include <glm/vec2.hpp>

namespace gw {

class Camera;
class RectTransform;

// Screen points (pixels from the lower-left corner) against rectangles.
// Overlay canvases need no camera; pass null.
class RectTransformUtility {
public:
    // The point in the rectangle's local space (pivot at the origin). False
    // when there is no rectangle or it is scaled to nothing.
    static bool ScreenPointToLocalPointInRectangle(const RectTransform* rect, glm::vec2 screenPoint, const Camera* cam,
                                                   glm::vec2& localPoint);
    static bool RectangleContainsScreenPoint(const RectTransform* rect, glm::vec2 screenPoint, const Camera* cam = nullptr);
};

}  // namespace gw
