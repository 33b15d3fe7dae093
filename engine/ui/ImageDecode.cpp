#include "engine/ui/ImageDecode.h"

#include <climits>
#include <cstring>

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_NO_STDIO
#include <stb_image.h>

#include "engine/core/Log.h"

namespace gw {

TexturePtr ImageDecode::texture(std::span<const uint8_t> bytes, const std::string& name, std::string* error) {
    auto fail = [&](std::string why) -> TexturePtr {
        const std::string msg = "Image '" + name + "' could not be decoded: " + why;
        Log::error(msg);
        if (error) *error = msg;
        return nullptr;
    };
    if (bytes.empty()) return fail("no data");
    if (bytes.size() > size_t(INT_MAX)) return fail("too large");
    int w = 0, h = 0, channels = 0;
    stbi_uc* px = stbi_load_from_memory(bytes.data(), int(bytes.size()), &w, &h, &channels, 4);
    if (!px) return fail(stbi_failure_reason() ? stbi_failure_reason() : "unknown format");
    auto tex = Texture::create(name, w, h);
    // The decoder gives rows top down; textures run bottom up.
    const size_t row = size_t(w) * 4;
    for (int y = 0; y < h; ++y) std::memcpy(&tex->pixels[size_t(h - 1 - y) * row], px + size_t(y) * row, row);
    stbi_image_free(px);
    return tex;
}

SpritePtr ImageDecode::sprite(std::span<const uint8_t> bytes, const std::string& name, std::string* error) {
    TexturePtr tex = texture(bytes, name, error);
    return tex ? Sprite::create(name, std::move(tex)) : nullptr;
}

}  // namespace gw
