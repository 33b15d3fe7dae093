#pragma once

#include <memory>
#include <string>

#include "engine/ui/Font.h"
#include "engine/ui/Graphic.h"

namespace gw {

// A text over its rectangle, laid out with the font's glyph atlas; "\n"
// breaks lines. Best fit picks the largest size in min..max that fits.
class Text : public Graphic {
    GW_COMPONENT(Text, Graphic)
public:
    Text();

    std::string text;
    std::shared_ptr<Font> font;
    int fontSize = 14;
    TextAnchor alignment = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
    float lineSpacing = 1;
    bool resizeTextForBestFit = false;
    int resizeTextMinSize = 10;
    int resizeTextMaxSize = 40;

    // The layout in the current rectangle.
    TextLayout layout() const;
    TextLayout layoutIn(glm::vec2 extents) const;
    // Width and height the text wants without wrapping.
    glm::vec2 preferredSize() const;

    TexturePtr mainTexture() const override { return font ? font->atlas() : nullptr; }
    void populateMesh(UIMeshBuilder& mb, const UIFrame& frame, glm::vec4 drawColor) const override;
};

}  // namespace gw
