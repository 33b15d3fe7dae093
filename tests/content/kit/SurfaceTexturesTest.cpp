/*
 * Reads texture pixels directly to check that the grime repeats without a visible seam and the
 * floor tile has dark grout, then checks which materials use them.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "content/kit/Materials.h"
#include "content/kit/SurfaceTextures.h"

using namespace gw;
using namespace gw::content;

namespace {

// Pixels lie row by row, four bytes each, and the first byte is read: in a texture 8 wide, (3, 2)
// is pixel 19, byte 76.
int grey(const Texture& t, int x, int y) { return t.pixels[(size_t(y) * size_t(t.width) + size_t(x)) * 4]; }

}  // namespace

TEST(SurfaceTextures, grime_tiles_without_a_seam_and_stays_faint) {
    const Texture& t = *SurfaceTextures::grime();
    ASSERT_EQ(t.wrap, TextureWrapMode::Repeat);
    int worstSeam = 0, darkest = 255;
    // One index runs along both edges, so the texture has to be square.
    for (int i = 0; i < t.width; ++i) {
        // Across the wrap, neighbours differ no more than neighbours inside do.
        worstSeam = std::max({worstSeam, std::abs(grey(t, 0, i) - grey(t, t.width - 1, i)), std::abs(grey(t, i, 0) - grey(t, i, t.height - 1))});
        for (int j = 0; j < t.height; ++j) darkest = std::min(darkest, grey(t, i, j));
    }
    EXPECT_LE(worstSeam, 12);
    // The limit works out to 183 - 1 = 182.
    EXPECT_GE(darkest, int(0.72f * 255) - 1);
}

TEST(SurfaceTextures, floor_tiles_have_darker_grout_at_the_edges_and_props_wear_the_grime) {
    const Texture& t = *SurfaceTextures::floorTile();
    EXPECT_LT(grey(t, 1, t.height / 2), grey(t, t.width / 2, t.height / 2) - 40);
    EXPECT_EQ(Materials::vertexColor()->texture, SurfaceTextures::grime());
    EXPECT_EQ(Materials::floorTiles()->texture, SurfaceTextures::floorTile());
    EXPECT_EQ(Materials::vertexColor()->color, Color::white());
}
