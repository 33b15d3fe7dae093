/*
 * Answers screen-point questions about a rectangle from its screen frame, ignoring the camera
 * argument.
 */
#include "engine/ui/RectTransformUtility.h"

#include <cmath>

#include "engine/ui/CanvasWalker.h"
#include "engine/ui/RectTransform.h"

namespace gw {

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform* rect, glm::vec2 screenPoint, const Camera*,
                                                              glm::vec2& localPoint) {
    if (!rect) return false;
    const UIFrame f = rect->screenFrame();
    if (std::abs(f.scale.x) < 1e-6f || std::abs(f.scale.y) < 1e-6f) return false;
    // Undoes UIFrame::toScreen: with origin 100 and scale 2, screen x 140 becomes local 20. The
    // scale check above must come first, as this divides by it.
    localPoint = (screenPoint - f.origin) / f.scale;
    return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform* rect, glm::vec2 screenPoint, const Camera*) {
    return rect && CanvasWalker::contains(rect->worldRect(), screenPoint);
}

}  // namespace gw
