#pragma once

#include <glm/vec2.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/graphics/Texture.h"
#include "engine/ui/RectTransform.h"

namespace gw {

class Canvas;
class UIMeshBuilder;

// Something drawn on a canvas over its rect transform. Disabled, it neither
// draws nor takes hits; `raycastTarget` alone decides whether it takes hits.
class Graphic : public Behaviour {
    GW_COMPONENT(Graphic, Behaviour)
public:
    Color color = Color::white();
    bool raycastTarget = true;
    // Set by a button's colour transition; multiplies `color` when drawn.
    Color tint = Color::white();

    RectTransform* rectTransform() const;
    // The root canvas this graphic draws on, or null.
    Canvas* canvas() const;

    // The texture the triangles sample; null draws plain white.
    virtual TexturePtr mainTexture() const { return nullptr; }
    // Emits the triangles for this frame; `drawColor` already holds tint and group alpha.
    virtual void populateMesh(UIMeshBuilder& mb, const UIFrame& frame, glm::vec4 drawColor) const;
};

}  // namespace gw
