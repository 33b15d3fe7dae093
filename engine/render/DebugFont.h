#pragma once

#include <string_view>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/graphics/UIDrawList.h"

namespace gw {

// A 5x7 pixel font built into the renderer, for the frame-time overlay: it
// must work before (and without) the interface toolkit's font atlas.
// Upper-case letters, digits and a little punctuation; lower case is shown
// as upper case, anything else as a blank.
class DebugFont {
public:
    static constexpr int kGlyphWidth = 5;
    static constexpr int kGlyphHeight = 7;
    static constexpr int kAdvance = 6;  // glyph plus one blank column

    // Bit 4 of each row is the leftmost pixel; row 0 is the top.
    static const uint8_t* glyph(char c);

    // Appends untextured quads for `text` with its lower-left corner at
    // `origin` (pixels, y up), each font pixel `scale` screen pixels wide.
    static void append(std::string_view text, glm::vec2 origin, float scale, glm::vec4 color, UIDrawList& out);
    static glm::vec2 measure(std::string_view text, float scale);
};

}  // namespace gw
