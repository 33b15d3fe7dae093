/*
 * Checks the image writer by decoding its file with stb_image and comparing the pixels, and by
 * giving it input that it must refuse.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/render/PngWriter.h"
#include "tests/support/TempDir.h"

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>

using namespace gw;

TEST(PngWriter, writes_rows_bottom_up_so_the_file_reads_top_down) {
    test::TempDir dir;
    // 2x2: bottom row red, green; top row blue, white (GL order).
    const std::vector<uint8_t> px = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
    // The fresh folder has no "shots" in it, so the write has to create the parent folder.
    const auto path = dir.path() / "shots" / "p.png";
    ASSERT_TRUE(PngWriter::write(path, 2, 2, px));
    int w = 0, h = 0, n = 0;
    unsigned char* data = stbi_load(path.string().c_str(), &w, &h, &n, 4);
    ASSERT_NE(data, nullptr);
    ASSERT_EQ(w, 2);
    ASSERT_EQ(h, 2);
    const std::vector<uint8_t> read(data, data + 16);
    stbi_image_free(data);
    EXPECT_EQ(read, (std::vector<uint8_t>{0, 0, 255, 255, 255, 255, 255, 255, 255, 0, 0, 255, 0, 255, 0, 255}));
}

TEST(PngWriter, refuses_too_few_pixels_and_unwritable_paths_with_an_error) {
    test::TempDir dir;
    // A 4 × 4 image at four bytes a pixel needs 64 bytes, not 10.
    EXPECT_FALSE(PngWriter::write(dir.path() / "a.png", 4, 4, std::vector<uint8_t>(10)));
    EXPECT_TRUE(Log::capturedContains("Cannot write"));
    // Cleared so that the first refusal's message cannot satisfy the second check.
    Log::clearCaptured();
    EXPECT_FALSE(PngWriter::write("/proc/no/such/place.png", 1, 1, std::vector<uint8_t>(4, 255)));
    EXPECT_TRUE(Log::capturedContains("Cannot write"));
}
