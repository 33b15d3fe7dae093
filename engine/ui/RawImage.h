#pragma once

#include <glm/vec4.hpp>

#include "engine/ui/Graphic.h"

namespace gw {

// A whole texture over the rectangle, e.g. the minimap's render target.
class RawImage : public Graphic {
    GW_COMPONENT(RawImage, Graphic)
public:
    TexturePtr texture;
    glm::vec4 uvRect{0, 0, 1, 1};  // x, y, width, height

    TexturePtr mainTexture() const override { return texture; }
    void populateMesh(UIMeshBuilder& mb, const UIFrame& frame, glm::vec4 drawColor) const override;
};

}  // namespace gw
