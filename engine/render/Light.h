#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"

namespace gw {

enum class LightType { Directional, Point };

// A directional light shines along its object's forward axis; a point light
// falls off to nothing at its range.
class Light : public Component {
    GW_COMPONENT(Light, Component)
public:
    LightType type = LightType::Point;
    Color color = Color::white();
    float intensity = 1.f;
    float range = 10.f;
    bool enabled = true;
};

}  // namespace gw
