#pragma once

#include <string>

#include "engine/core/Color.h"
#include "engine/graphics/Sprite.h"

namespace gw {

// Sprites drawn in code, anti-aliased by coverage at their edges. Shapes with
// corners get nine-slice borders so one small texture stretches to any size.
class SpriteFactory {
public:
    static SpritePtr white();  // 1×1, shared
    static SpritePtr roundedRect(int width, int height, float radius, Color fill, float borderWidth = 0,
                                 Color borderColor = Color::clear());
    static SpritePtr circle(int diameter, Color fill);
    static SpritePtr ring(int diameter, float thickness, Color color);
    // Left to right, or bottom to top when vertical.
    static SpritePtr gradientBar(int width, int height, Color from, Color to, bool vertical = false);
};

}  // namespace gw
