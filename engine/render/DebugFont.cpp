/*
 * Turns text into quads in a UI draw list, one quad for each lit font pixel. The drawings are
 * packed once into rows of bits indexed by character code. append() fetches each character's rows
 * through glyph(), walks the bits and adds vertices and indices, then closes with one draw command
 * for the whole text. measure() uses the same advance and height, so its result matches the cells
 * append() fills.
 */
#include "engine/render/DebugFont.h"

#include <array>
#include <cctype>

namespace gw {
namespace {

// table() reads five characters from each of seven rows without checking, so a new glyph needs all
// seven strings at full width; an omitted row would be a null pointer.
struct GlyphRow {
    char c;
    const char* rows[7];
};

// Drawn as they look: '#' is a lit pixel.
constexpr GlyphRow kGlyphs[] = {
    {'0', {" ### ", "#   #", "#  ##", "# # #", "##  #", "#   #", " ### "}},
    {'1', {"  #  ", " ##  ", "  #  ", "  #  ", "  #  ", "  #  ", " ### "}},
    {'2', {" ### ", "#   #", "    #", "   # ", "  #  ", " #   ", "#####"}},
    {'3', {"#####", "   # ", "  #  ", "   # ", "    #", "#   #", " ### "}},
    {'4', {"   # ", "  ## ", " # # ", "#  # ", "#####", "   # ", "   # "}},
    {'5', {"#####", "#    ", "#### ", "    #", "    #", "#   #", " ### "}},
    {'6', {"  ## ", " #   ", "#    ", "#### ", "#   #", "#   #", " ### "}},
    {'7', {"#####", "    #", "   # ", "  #  ", " #   ", " #   ", " #   "}},
    {'8', {" ### ", "#   #", "#   #", " ### ", "#   #", "#   #", " ### "}},
    {'9', {" ### ", "#   #", "#   #", " ####", "    #", "   # ", " ##  "}},
    {'A', {" ### ", "#   #", "#   #", "#####", "#   #", "#   #", "#   #"}},
    {'B', {"#### ", "#   #", "#   #", "#### ", "#   #", "#   #", "#### "}},
    {'C', {" ### ", "#   #", "#    ", "#    ", "#    ", "#   #", " ### "}},
    {'D', {"#### ", "#   #", "#   #", "#   #", "#   #", "#   #", "#### "}},
    {'E', {"#####", "#    ", "#    ", "#### ", "#    ", "#    ", "#####"}},
    {'F', {"#####", "#    ", "#    ", "#### ", "#    ", "#    ", "#    "}},
    {'G', {" ### ", "#   #", "#    ", "# ###", "#   #", "#   #", " ####"}},
    {'H', {"#   #", "#   #", "#   #", "#####", "#   #", "#   #", "#   #"}},
    {'I', {" ### ", "  #  ", "  #  ", "  #  ", "  #  ", "  #  ", " ### "}},
    {'J', {"  ###", "   # ", "   # ", "   # ", "   # ", "#  # ", " ##  "}},
    {'K', {"#   #", "#  # ", "# #  ", "##   ", "# #  ", "#  # ", "#   #"}},
    {'L', {"#    ", "#    ", "#    ", "#    ", "#    ", "#    ", "#####"}},
    {'M', {"#   #", "## ##", "# # #", "# # #", "#   #", "#   #", "#   #"}},
    {'N', {"#   #", "#   #", "##  #", "# # #", "#  ##", "#   #", "#   #"}},
    {'O', {" ### ", "#   #", "#   #", "#   #", "#   #", "#   #", " ### "}},
    {'P', {"#### ", "#   #", "#   #", "#### ", "#    ", "#    ", "#    "}},
    {'Q', {" ### ", "#   #", "#   #", "#   #", "# # #", "#  # ", " ## #"}},
    {'R', {"#### ", "#   #", "#   #", "#### ", "# #  ", "#  # ", "#   #"}},
    {'S', {" ####", "#    ", "#    ", " ### ", "    #", "    #", "#### "}},
    {'T', {"#####", "  #  ", "  #  ", "  #  ", "  #  ", "  #  ", "  #  "}},
    {'U', {"#   #", "#   #", "#   #", "#   #", "#   #", "#   #", " ### "}},
    {'V', {"#   #", "#   #", "#   #", "#   #", "#   #", " # # ", "  #  "}},
    {'W', {"#   #", "#   #", "#   #", "# # #", "# # #", "# # #", " # # "}},
    {'X', {"#   #", "#   #", " # # ", "  #  ", " # # ", "#   #", "#   #"}},
    {'Y', {"#   #", "#   #", " # # ", "  #  ", "  #  ", "  #  ", "  #  "}},
    {'Z', {"#####", "    #", "   # ", "  #  ", " #   ", "#    ", "#####"}},
    {'.', {"     ", "     ", "     ", "     ", "     ", " ##  ", " ##  "}},
    {':', {"     ", " ##  ", " ##  ", "     ", " ##  ", " ##  ", "     "}},
    {'-', {"     ", "     ", "     ", "#####", "     ", "     ", "     "}},
    {'/', {"     ", "    #", "   # ", "  #  ", " #   ", "#    ", "     "}},
    {'%', {"##   ", "##  #", "   # ", "  #  ", " #   ", "#  ##", "   ##"}},
    {'(', {"   # ", "  #  ", " #   ", " #   ", " #   ", "  #  ", "   # "}},
    {')', {" #   ", "  #  ", "   # ", "   # ", "   # ", "  #  ", " #   "}},
};

using Bits = std::array<uint8_t, 7>;

// Built on the first call and then shared, since a static local is initialised once even with
// several threads. Codes without a drawing keep zero rows and so show as blanks.
const std::array<Bits, 128>& table() {
    static const std::array<Bits, 128> t = [] {
        std::array<Bits, 128> out{};
        // The character is used directly as an index, so entries must have codes below 128.
        // Letters are stored in upper case only, which glyph() relies on.
        for (const auto& g : kGlyphs)
            for (int r = 0; r < 7; ++r) {
                // Column 0 goes to bit 4: " ### " packs to binary 01110, which is 14.
                uint8_t bits = 0;
                for (int x = 0; x < 5; ++x)
                    if (g.rows[r][x] == '#') bits |= uint8_t(1u << (4 - x));
                out[size_t(g.c)][size_t(r)] = bits;
            }
        return out;
    }();
    return t;
}

}  // namespace

// The cast to unsigned char matters because toupper() is undefined for negative values other than
// EOF. Codes from 128 up use the blank of the space, so a UTF-8 character of two bytes takes two
// blank cells. The pointer leads to seven rows in the static table and stays valid after the call.
const uint8_t* DebugFont::glyph(char c) {
    const auto u = static_cast<unsigned char>(std::toupper(static_cast<unsigned char>(c)));
    return table()[u < 128 ? u : size_t(' ')].data();
}

glm::vec2 DebugFont::measure(std::string_view text, float scale) {
    // The formula below would give a negative width for no characters.
    if (text.empty()) return {0, 0};
    // The blank column after the last glyph is left out: two characters at scale 2 measure (2 * 6
    // - 1) * 2 = 22 wide and 14 high.
    return {float(int(text.size()) * kAdvance - 1) * scale, float(kGlyphHeight) * scale};
}

// Everything goes on one line: a newline has no drawing, so it is just a blank cell.
void DebugFont::append(std::string_view text, glm::vec2 origin, float scale, glm::vec4 color, UIDrawList& out) {
    // Taken before any quad is added, so the command covers only this text and the list may
    // already hold other content.
    const auto firstIndex = uint32_t(out.indices.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const uint8_t* rows = glyph(text[i]);
        // Position follows from the character's index, so blanks still take up their cell.
        const float gx = origin.x + float(i * kAdvance) * scale;
        // Row 6 rests on origin.y and row 0 starts six font pixels above it.
        for (int r = 0; r < kGlyphHeight; ++r) {
            // Row 0 is the top, and screen y points up.
            const float y = origin.y + float(kGlyphHeight - 1 - r) * scale;
            for (int x = 0; x < kGlyphWidth; ++x) {
                if (!(rows[r] & (1u << (4 - x)))) continue;
                const float px = gx + float(x) * scale;
                // Indices count from the start of the whole vertex list, so the base must be read
                // before the four corners are pushed.
                const auto base = uint32_t(out.vertices.size());
                out.vertices.push_back({{px, y}, {0, 0}, color});
                out.vertices.push_back({{px + scale, y}, {1, 0}, color});
                out.vertices.push_back({{px + scale, y + scale}, {1, 1}, color});
                out.vertices.push_back({{px, y + scale}, {0, 1}, color});
                // Two triangles share the diagonal from corner 0 to corner 2, both
                // counter-clockwise with y up.
                for (uint32_t k : {0u, 1u, 2u, 0u, 2u, 3u}) out.indices.push_back(base + k);
            }
        }
    }
    const auto count = uint32_t(out.indices.size()) - firstIndex;
    // Empty or all-blank text adds no command, rather than one that draws nothing.
    if (count == 0) return;
    UIDrawCommand cmd;
    cmd.firstIndex = firstIndex;
    cmd.indexCount = count;
    out.commands.push_back(cmd);
}

}  // namespace gw
