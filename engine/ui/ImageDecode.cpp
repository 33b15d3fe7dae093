/*
 * Decodes PNG or JPEG bytes held in memory into textures and sprites. The overload with limits
 * checks byte count, signature and the sides in the header, in that order, before passing on to
 * the plain overload that decodes the pixels. Failures go through one helper that logs, fills the
 * optional error text and gives null.
 */
#include "engine/ui/ImageDecode.h"

#include <algorithm>
#include <climits>
#include <cstring>

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_NO_STDIO
#include <stb_image.h>

#include "engine/core/Log.h"

namespace gw {

namespace {

TexturePtr failed(const std::string& name, const std::string& why, std::string* error) {
    const std::string msg = "Image '" + name + "' could not be decoded: " + why;
    Log::error(msg);
    if (error) *error = msg;
    return nullptr;
}

bool startsWith(std::span<const uint8_t> bytes, std::initializer_list<uint8_t> magic) {
    return bytes.size() >= magic.size() && std::equal(magic.begin(), magic.end(), bytes.begin());
}

}  // namespace

TexturePtr ImageDecode::texture(std::span<const uint8_t> bytes, const std::string& name, const Limits& limits,
                                std::string* error) {
    // Comes before the header is read, so oversized input costs no parsing.
    if (bytes.size() > limits.maxBytes)
        return failed(name, "larger than " + std::to_string(limits.maxBytes) + " bytes", error);
    if (!startsWith(bytes, {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'}) && !startsWith(bytes, {0xff, 0xd8, 0xff}))
        return failed(name, "neither PNG nor JPEG", error);
    int w = 0, h = 0, channels = 0;
    // The header alone, so an oversized picture is never decoded.
    if (!stbi_info_from_memory(bytes.data(), int(bytes.size()), &w, &h, &channels))
        return failed(name, stbi_failure_reason() ? stbi_failure_reason() : "unreadable header", error);
    if (w > limits.maxSide || h > limits.maxSide)
        return failed(name, std::to_string(w) + "x" + std::to_string(h) + " is larger than " + std::to_string(limits.maxSide) +
                                " pixels a side", error);
    return texture(bytes, name, error);
}

TexturePtr ImageDecode::texture(std::span<const uint8_t> bytes, const std::string& name, std::string* error) {
    auto fail = [&](std::string why) { return failed(name, why, error); };
    if (bytes.empty()) return fail("no data");
    // The decoder takes its length as an int, so a larger size would not survive the cast.
    if (bytes.size() > size_t(INT_MAX)) return fail("too large");
    int w = 0, h = 0, channels = 0;
    // The final 4 asks for RGBA output whatever the file holds, so channels only reports the
    // source's count and each row is w * 4 bytes.
    stbi_uc* px = stbi_load_from_memory(bytes.data(), int(bytes.size()), &w, &h, &channels, 4);
    if (!px) return fail(stbi_failure_reason() ? stbi_failure_reason() : "unknown format");
    auto tex = Texture::create(name, w, h);
    // The decoder gives rows top down; textures run bottom up.
    const size_t row = size_t(w) * 4;
    // Source row 0 lands in the last texture row. Whole rows are copied, which needs both sides
    // tightly packed at four bytes a pixel.
    for (int y = 0; y < h; ++y) std::memcpy(&tex->pixels[size_t(h - 1 - y) * row], px + size_t(y) * row, row);
    // The decoder's buffer is ours to free, and only after the rows are copied.
    stbi_image_free(px);
    return tex;
}

SpritePtr ImageDecode::sprite(std::span<const uint8_t> bytes, const std::string& name, std::string* error) {
    TexturePtr tex = texture(bytes, name, error);
    // The sprite takes over the texture under the same name; a failed decode was already reported
    // by texture.
    return tex ? Sprite::create(name, std::move(tex)) : nullptr;
}

}  // namespace gw
