/*
 * Checks the quads that DebugFont::append adds to a UIDrawList: their number, their place, and
 * that blank text adds no command.
 */
#include <gtest/gtest.h>

#include <bitset>

#include "engine/render/DebugFont.h"

using namespace gw;

TEST(DebugFont, draws_one_quad_per_lit_pixel_in_one_command) {
    UIDrawList list;
    DebugFont::append("F3 ms", {10, 20}, 2, glm::vec4(1), list);
    int lit = 0;
    // The text is drawn in lower case and counted in upper case, so both must light the same
    // number of pixels.
    for (char c : std::string("F3 MS"))
        for (int r = 0; r < DebugFont::kGlyphHeight; ++r) lit += int(std::bitset<8>(DebugFont::glyph(c)[r]).count());
    // With no lit pixel the two size checks below would pass on an empty list.
    ASSERT_GT(lit, 0);
    EXPECT_EQ(list.vertices.size(), size_t(lit) * 4);
    EXPECT_EQ(list.indices.size(), size_t(lit) * 6);
    ASSERT_EQ(list.commands.size(), 1u);
    EXPECT_EQ(list.commands[0].indexCount, uint32_t(lit) * 6);
    EXPECT_EQ(list.commands[0].texture, nullptr);
    // Nothing falls outside the measured box.
    const glm::vec2 size = DebugFont::measure("F3 ms", 2);
    for (const auto& v : list.vertices) {
        EXPECT_GE(v.position.x, 10);
        EXPECT_LE(v.position.x, 10 + size.x);
        EXPECT_GE(v.position.y, 20);
        EXPECT_LE(v.position.y, 20 + size.y);
    }
}

TEST(DebugFont, the_top_row_of_a_glyph_is_drawn_highest) {
    UIDrawList list;
    DebugFont::append("-", {0, 0}, 1, glm::vec4(1), list);  // the dash sits on row 3 of 7
    ASSERT_FALSE(list.vertices.empty());
    // Row 3 at scale 1 from y = 0 gives 3, with y growing downwards.
    EXPECT_EQ(list.vertices[0].position.y, 3);
}

TEST(DebugFont, unknown_characters_are_blanks_and_blank_text_adds_no_command) {
    UIDrawList list;
    // The hex escape ends at the tilde, which is no hex digit, so the text is two spaces, 0x7f and
    // a tilde.
    DebugFont::append("  \x7f~", {0, 0}, 1, glm::vec4(1), list);
    EXPECT_TRUE(list.commands.empty());
    EXPECT_TRUE(list.vertices.empty());
}
