/*
 * Checks painted pictures by reading their bytes: first the sprites that Icons supplies, then
 * IconCanvas on its own. Sprites start without pixels, so tests go through `painted`, or call
 * pixelData themselves, before they look at any. The canvas tests fix the order of the rows and
 * compare filled shapes with a coverage worked out here for every pixel.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "content/kit/IconCanvas.h"
#include "content/kit/Icons.h"
#include "engine/core/Log.h"

using namespace gw;
using namespace gw::content;

namespace {

// A pixel is four bytes with alpha last. In a texture 8 wide, pixel (0, 7) has its alpha at (7 * 8
// + 0) * 4 + 3 = 227. Nothing checks the range, so the pixels must be painted and x and y must lie
// inside the texture.
uint8_t alphaAt(const Texture& t, int x, int y) { return t.pixels[(size_t(y) * size_t(t.width) + size_t(x)) * 4 + 3]; }

// Its pixels, painted first: pictures are painted when first asked for.
const Texture& painted(const SpritePtr& s) {
    // Called for its effect of filling `pixels`; the result is not needed. The returned reference
    // lasts only as long as something holds the texture, so callers that pass a temporary sprite
    // rely on Icons keeping it.
    s->texture->pixelData();
    return *s->texture;
}

// Starts at the first alpha byte and steps a pixel at a time. Only alpha above 128 counts, which
// leaves out the fainter half of a soft edge.
int opaquePixels(const Texture& t) {
    int n = 0;
    for (size_t i = 3; i < t.pixels.size(); i += 4) n += t.pixels[i] > 128;
    return n;
}

}  // namespace

TEST(Icons, every_icon_has_a_painted_middle_and_clear_corners) {
    for (Icons::Kind kind : Icons::kAll) {
        if (kind == Icons::Kind::SniperScope) continue;  // an overlay: checked below
        SCOPED_TRACE(Icons::name(kind));
        const SpritePtr s = Icons::icon(kind);
        ASSERT_TRUE(s && s->texture);
        const Texture& t = painted(s);
        ASSERT_EQ(t.pixels.size(), size_t(t.width * t.height * 4));
        // More than a fortieth of the picture must be solid: for 64 by 64 pixels, more than 4096 /
        // 40 = 102 of them.
        EXPECT_GT(opaquePixels(t), t.width * t.height / 40);
        for (auto [x, y] : {std::pair{0, 0}, {t.width - 1, 0}, {0, t.height - 1}, {t.width - 1, t.height - 1}}) EXPECT_EQ(alphaAt(t, x, y), 0);
        EXPECT_EQ(s->size(), glm::vec2(t.width, t.height));
    }
}

TEST(Icons, sniper_overlays_are_dark_round_the_edge_clear_through_the_sight_and_differ_by_style) {
    EXPECT_EQ(Icons::icon(Icons::Kind::SniperScope), Icons::sniperScope(0));
    // Empty at first, so the first style differs from it without effort; after that each style is
    // compared with the one before it.
    std::vector<uint8_t> previous;
    for (int style = 0; style < Icons::kScopeStyles; ++style) {
        SCOPED_TRACE(style);
        const Texture& t = painted(Icons::sniperScope(style));
        EXPECT_EQ(alphaAt(t, 0, 0), 255);
        EXPECT_EQ(alphaAt(t, t.width - 1, t.height - 1), 255);
        // Sampled 60 across and 40 up from the middle, to look through the sight and miss the
        // crosshair lines. The next check moves straight along the vertical one.
        EXPECT_LT(alphaAt(t, t.width / 2 + 60, t.height / 2 + 40), 20);
        EXPECT_GT(alphaAt(t, t.width / 2, t.height / 2 + 150), 100) << "the crosshair post";
        EXPECT_NE(t.pixels, previous);
        previous = t.pixels;
    }
    EXPECT_EQ(Icons::sniperScope(7), Icons::sniperScope(0));
    EXPECT_TRUE(Log::capturedContains("no sniper scope style 7"));
}

TEST(Icons, edges_are_anti_aliased_with_partial_coverage) {
    const Texture& t = painted(Icons::icon(Icons::Kind::Coin));
    int partial = 0;
    // Counts alpha from 11 to 244. A painter with hard edges would leave only 0 and 255 here, and
    // so a count of 0.
    for (size_t i = 3; i < t.pixels.size(); i += 4) partial += t.pixels[i] > 10 && t.pixels[i] < 245;
    EXPECT_GT(partial, 50);
}

TEST(Icons, nine_slice_pieces_keep_their_borders_inside_the_sprite_and_are_shared) {
    for (const SpritePtr& s : {Icons::button(), Icons::panel(), Icons::barBackground(), Icons::barFill()}) {
        SCOPED_TRACE(s->name);
        EXPECT_GT(s->border.x, 0.f);
        // The left and right borders must leave some middle to stretch, so this is strict; the
        // other two may use up the whole height.
        EXPECT_LT(s->border.x + s->border.z, s->size().x);
        EXPECT_LE(s->border.y + s->border.w, s->size().y);
        const Texture& t = painted(s);
        EXPECT_EQ(alphaAt(t, 0, 0), 0);
        EXPECT_GT(alphaAt(t, t.width / 2, t.height / 2), 200);
    }
    // Equal arguments give the very same sprite, while another colour gets one of its own.
    EXPECT_EQ(Icons::button(), Icons::button());
    EXPECT_NE(Icons::button(), Icons::button({0.2f, 0.6f, 0.3f, 1}));
}

// A level makes pictures it may never show; they are painted when asked for,
// let go once the GL holds them, and painted the same again if asked once more
// (the painter keeps its own copy of the words it writes).
TEST(Icons, pictures_are_painted_when_first_asked_for_and_the_same_again_once_let_go) {
    // The joined string is a temporary that is gone after this statement, long before pixelData
    // paints the words.
    const SpritePtr s = Icons::titleBanner(std::string("GRAVE") + "WAKE", Color::red());
    Texture& t = *s->texture;
    EXPECT_TRUE(t.pixels.empty());
    // A copy, not a reference, so that it outlives releasePixels and can be compared with the
    // second painting.
    const std::vector<uint8_t> first = t.pixelData();
    ASSERT_EQ(first.size(), size_t(t.width * t.height * 4));
    EXPECT_GT(opaquePixels(t), t.width * t.height / 4);
    t.releasePixels();
    EXPECT_TRUE(t.pixels.empty());
    EXPECT_EQ(t.pixelData(), first);
}

TEST(IconCanvas, rows_run_bottom_to_top) {
    IconCanvas c(8, 8);
    // The arguments are centre, half size and corner radius: this covers x from 0 to 8 and y from
    // 0 to 2, the two lowest rows.
    c.fill(IconCanvas::roundedRect({4, 1}, {4, 1}, 0), Color::red());
    const TexturePtr t = c.toTexture("t");
    EXPECT_EQ(t->pixels[0], 255);                       // first row is the bottom one
    EXPECT_EQ(t->pixels[(7 * 8) * 4 + 3], 0);           // top row untouched
    c.erase(IconCanvas::circle({0, 0}, 100));
    EXPECT_EQ(c.toTexture("t")->pixels[3], 0);
}

TEST(IconCanvas, painting_only_near_a_shape_covers_exactly_what_painting_everywhere_does) {
    using S = IconCanvas;
    // A shape is a function that gives the signed distance from a point to its edge in pixels,
    // negative inside. That is why the loop below can call it directly.
    const S::Shape shapes[] = {
        S::circle({13.3f, 9.7f}, 0.4f),  // smaller than a pixel
        S::ring({40, 30}, 17, 1.5f),
        S::segment({3, 60}, {97, 41}, 0.7f),
        S::star({70, 20}, 15, 6, 5),
        S::subtract(S::roundedRect({50, 35}, {30, 20}, 6), S::circle({50, 35}, 9)),
        S::grow(S::polygon({{5, 5}, {30, 8}, {12, 33}}), 2.5f),
    };
    for (const auto& shape : shapes) {
        IconCanvas painted(101, 67);  // not whole blocks either way
        painted.fill(shape, Color(0.9f, 0.4f, 0.2f, 0.8f));
        const TexturePtr got = painted.toTexture("got");
        for (int y = 0; y < 67; ++y)
            for (int x = 0; x < 101; ++x) {
                // The distance is taken at the pixel's centre and fades over half a pixel on each
                // side of the edge. Right on the edge the coverage is 0.5; times the colour's
                // alpha of 0.8 that is 0.4, or 102 of 255. Half a pixel or more inside gives the
                // full 204.
                const float cover = std::clamp(0.5f - shape({float(x) + 0.5f, float(y) + 0.5f}), 0.f, 1.f) * 0.8f;
                // ASSERT stops at the first wrong pixel; EXPECT could report up to 101 * 67 = 6767
                // of them for each shape.
                ASSERT_EQ(alphaAt(*got, x, y), uint8_t(std::lround(cover * 255.f))) << x << "," << y;
            }
    }
}
