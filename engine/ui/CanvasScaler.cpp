/*
 * Works out how many pixels one canvas unit covers, either as a constant or from screen size
 * against a reference.
 */
#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

#include "engine/device/Screen.h"

namespace gw {

float CanvasScaler::scaleFor(glm::vec2 screen, glm::vec2 reference, float match) {
    if (reference.x <= 0 || reference.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1.f;
    const float m = std::clamp(match, 0.f, 1.f);
    // Doubling the width alone gives logs 1 and 0; match 0.5 blends them to 0.5, a scale of about
    // 1.41.
    const float logW = std::log2(screen.x / reference.x);
    const float logH = std::log2(screen.y / reference.y);
    return std::exp2(logW + (logH - logW) * m);
}

float CanvasScaler::scaleFactor() const {
    if (uiScaleMode == ScaleMode::ConstantPixelSize) return constantScaleFactor;
    return scaleFor({float(Screen::width()), float(Screen::height())}, referenceResolution, matchWidthOrHeight);
}

}  // namespace gw
