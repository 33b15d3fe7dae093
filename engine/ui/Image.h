#pragma once

#include "engine/graphics/Sprite.h"
#include "engine/ui/Graphic.h"

namespace gw {

// A sprite drawn over its rectangle: stretched, nine-sliced by the sprite's
// borders, or partly filled (bars, radial timers).
class Image : public Graphic {
    GW_COMPONENT(Image, Graphic)
public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };
    // Horizontal: Left 0, Right 1. Vertical: Bottom 0, Top 1.
    // Radial360: Bottom 0, Right 1, Top 2, Left 3 (where the fill starts).
    enum class OriginHorizontal { Left, Right };
    enum class OriginVertical { Bottom, Top };
    enum class Origin360 { Bottom, Right, Top, Left };

    SpritePtr sprite;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;
    bool fillClockwise = true;
    bool preserveAspect = false;

    float fillAmount() const { return fillAmount_; }
    void fillAmount(float v);

    // Sizes the rectangle to the sprite's pixels.
    void SetNativeSize();

    TexturePtr mainTexture() const override { return sprite ? sprite->texture : nullptr; }
    void populateMesh(UIMeshBuilder& mb, const UIFrame& frame, glm::vec4 drawColor) const override;

private:
    glm::vec4 uvRect() const;  // u0, v0, u1, v1 of the sprite in its texture
    void simple(UIMeshBuilder& mb, const UIFrame& f, glm::vec4 c) const;
    void sliced(UIMeshBuilder& mb, const UIFrame& f, glm::vec4 c) const;
    void filled(UIMeshBuilder& mb, const UIFrame& f, glm::vec4 c) const;
    void radial(UIMeshBuilder& mb, const UIFrame& f, glm::vec4 c) const;

    float fillAmount_ = 1.f;
};

}  // namespace gw
