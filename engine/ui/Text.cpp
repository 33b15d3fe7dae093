/*
 * Hands the text and its settings to the font for layout and emits one screen quad per placed
 * glyph; without a font, layouts are empty.
 */
#include "engine/ui/Text.h"

#include "engine/ui/UIMeshBuilder.h"

namespace gw {

Text::Text() : font(Font::Default()) {}

TextLayout Text::layoutIn(glm::vec2 extents) const {
    if (!font) return {};
    TextSettings s;
    s.fontSize = float(fontSize);
    s.extents = extents;
    s.alignment = alignment;
    s.horizontalOverflow = horizontalOverflow;
    s.verticalOverflow = verticalOverflow;
    s.lineSpacing = lineSpacing;
    s.bestFit = resizeTextForBestFit;
    s.minSize = resizeTextMinSize;
    s.maxSize = resizeTextMaxSize;
    return font->layout(text, s);
}

TextLayout Text::layout() const {
    const RectTransform* rt = rectTransform();
    return layoutIn(rt ? rt->size() : glm::vec2(0));
}

glm::vec2 Text::preferredSize() const {
    if (!font) return {0, 0};
    TextSettings s;
    s.fontSize = float(fontSize);
    // Practically endless extents, with overflow on both axes, keep the rectangle's size from
    // affecting the result.
    s.extents = {1e9f, 1e9f};
    s.horizontalOverflow = HorizontalWrapMode::Overflow;
    s.verticalOverflow = VerticalWrapMode::Overflow;
    s.lineSpacing = lineSpacing;
    return font->layout(text, s).size;
}

void Text::populateMesh(UIMeshBuilder& mb, const UIFrame& f, glm::vec4 c) const {
    if (!font || !font->valid() || text.empty()) return;
    // The size comes from the frame being drawn, so the layout matches the corner used below.
    const TextLayout l = layoutIn({f.rect.z, f.rect.w});
    const glm::vec2 lo{f.rect.x, f.rect.y};
    for (const PlacedGlyph& g : l.glyphs) {
        // Glyph rectangles count from the rectangle's lower-left corner: with that corner at x
        // -50, a glyph at 5 lands at local -45.
        const glm::vec2 p0 = lo + glm::vec2(g.rect.x, g.rect.y);
        mb.quad(f.toScreen(p0), f.toScreen(p0 + glm::vec2(g.rect.z, g.rect.w)), {g.uv.x, g.uv.y}, {g.uv.z, g.uv.w}, c);
    }
}

}  // namespace gw
