#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace gw {

// Writes RGBA8 pixels as a PNG file (stb_image_write).
class PngWriter {
public:
    // `rows` bottom to top, as GL reads them back. Creates missing folders;
    // logs and returns false when the file cannot be written.
    static bool write(const std::filesystem::path& path, int width, int height, const std::vector<uint8_t>& rgba);
};

}  // namespace gw
