/*
 * Checks pictures made in code and pictures decoded from file bytes by reading single bytes of
 * their pixels. Pixels are four bytes each, stored row by row, so a byte's index is (y × width +
 * x) × 4 plus the channel. Failed decoding has to return null, fill in the caller's error text and
 * write to the log.
 */
#include <gtest/gtest.h>

#include <vector>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

#include "engine/core/Log.h"
#include "engine/ui/ImageDecode.h"
#include "engine/ui/SpriteFactory.h"

using namespace gw;

namespace {

// Painted pictures are painted when first read.
uint8_t alphaAt(Texture& t, int x, int y) { return t.pixelData()[(size_t(y) * size_t(t.width) + size_t(x)) * 4 + 3]; }

TEST(SpriteFactoryTest, shapes_are_opaque_inside_clear_outside_and_sliceable) {
    auto rr = SpriteFactory::roundedRect(64, 32, 10, Color::white(), 3, Color::black());
    EXPECT_EQ(alphaAt(*rr->texture, 0, 0), 0) << "a rounded corner is cut away";
    EXPECT_EQ(alphaAt(*rr->texture, 32, 16), 255);
    // This is the red byte of pixel (1, 16), inside the 3 pixel black border; the white fill would
    // give 255.
    EXPECT_EQ(rr->texture->pixelData()[(size_t(16) * 64 + 1) * 4], 0) << "the border is drawn in its colour";
    // The slice border must be wider than the corner radius of 10, or slicing would stretch part
    // of the curve.
    EXPECT_GT(rr->border.x, 10.f);

    auto ring = SpriteFactory::ring(40, 4, Color::white());
    EXPECT_EQ(alphaAt(*ring->texture, 20, 20), 0) << "a ring is hollow";
    EXPECT_EQ(alphaAt(*ring->texture, 20, 1), 255);

    auto bar = SpriteFactory::gradientBar(16, 2, Color::black(), Color::white());
    EXPECT_EQ(bar->texture->pixelData()[0], 0);
    // Byte 60 is the red channel of the last of the 16 pixels in the first row.
    EXPECT_EQ(bar->texture->pixelData()[15 * 4], 255);
    EXPECT_EQ(SpriteFactory::white()->size(), glm::vec2(1, 1));
}

TEST(ImageDecodeTest, png_bytes_decode_bottom_row_first_and_bad_bytes_are_a_clear_error) {
    // A 2×2 PNG whose top row is red and bottom row is blue.
    const uint8_t px[] = {255, 0, 0, 255, 255, 0, 0, 255, 0, 0, 255, 255, 0, 0, 255, 255};
    std::vector<uint8_t> png;
    // The encoder hands its output to this callback, possibly in several pieces, so each piece is
    // appended to the vector passed as context.
    stbi_write_png_to_func([](void* ctx, void* data, int size) {
        auto* out = static_cast<std::vector<uint8_t>*>(ctx);
        out->insert(out->end(), static_cast<uint8_t*>(data), static_cast<uint8_t*>(data) + size);
    }, &png, 2, 2, 4, px, 8);
    auto sprite = ImageDecode::sprite(png, "icon.png");
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->size(), glm::vec2(2, 2));
    EXPECT_EQ(sprite->texture->pixels[2], 255) << "row 0 is the bottom row: blue";
    // A row takes 2 × 4 = 8 bytes, so byte 8 is the red channel where the second row begins.
    EXPECT_EQ(sprite->texture->pixels[8], 255) << "row 1 is the top row: red";

    // Covers no bytes at all, a web page in place of a picture, and a PNG cut off inside its
    // header, where the signature is still correct.
    for (const std::vector<uint8_t>& bad : {std::vector<uint8_t>{}, std::vector<uint8_t>{'<', 'h', 't', 'm', 'l', '>'},
                                            std::vector<uint8_t>(png.begin(), png.begin() + 20)}) {
        std::string error;
        EXPECT_EQ(ImageDecode::sprite(bad, "promo.png", &error), nullptr);
        EXPECT_NE(error.find("promo.png"), std::string::npos) << error;
    }
    EXPECT_TRUE(Log::capturedContains("Image 'promo.png' could not be decoded"));
}

}  // namespace
