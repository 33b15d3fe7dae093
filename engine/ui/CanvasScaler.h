#pragma once

#include <glm/vec2.hpp>

#include "engine/core/Behaviour.h"

namespace gw {

// Scales a canvas so layouts made for the reference resolution fit any
// screen. Disabled, the canvas draws at one unit per pixel.
class CanvasScaler : public Behaviour {
    GW_COMPONENT(CanvasScaler, Behaviour)
public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

    ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
    glm::vec2 referenceResolution{1280, 720};
    // 0 follows the width, 1 the height; in between blends in log space so a
    // screen twice as wide and half as tall comes out at scale 1.
    float matchWidthOrHeight = 0.5f;
    float constantScaleFactor = 1.f;

    float scaleFactor() const;
    static float scaleFor(glm::vec2 screen, glm::vec2 reference, float match);
};

}  // namespace gw
