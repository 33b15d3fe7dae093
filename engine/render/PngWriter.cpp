#include "engine/render/PngWriter.h"

#include <system_error>

#include "engine/core/Log.h"

// Static linkage keeps these out of the way of any other stb user in the build.
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

namespace gw {

bool PngWriter::write(const std::filesystem::path& path, int width, int height, const std::vector<uint8_t>& rgba) {
    if (width <= 0 || height <= 0 || rgba.size() < size_t(width) * size_t(height) * 4) {
        Log::error(fmt::format("Cannot write '{}': {}x{} pixels with {} bytes", path.string(), width, height, rgba.size()));
        return false;
    }
    std::error_code ec;
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
    // PNG rows run top to bottom.
    const int stride = width * 4;
    const auto* last = rgba.data() + size_t(height - 1) * size_t(stride);
    if (!stbi_write_png(path.string().c_str(), width, height, 4, last, -stride)) {
        Log::error(fmt::format("Cannot write the image '{}'", path.string()));
        return false;
    }
    return true;
}

}  // namespace gw
