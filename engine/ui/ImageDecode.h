#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "engine/graphics/Sprite.h"

namespace gw {

// Downloaded PNG or JPEG bytes into a texture (rows bottom to top) or a
// sprite. Bad bytes give null and `error` says why.
class ImageDecode {
public:
    static TexturePtr texture(std::span<const uint8_t> bytes, const std::string& name, std::string* error = nullptr);
    static SpritePtr sprite(std::span<const uint8_t> bytes, const std::string& name, std::string* error = nullptr);

    // Bounds for images from outside the game: bytes and pixel sides are
    // checked, and only PNG or JPEG signatures are decoded at all.
    struct Limits {
        size_t maxBytes;
        int maxSide;
    };
    static TexturePtr texture(std::span<const uint8_t> bytes, const std::string& name, const Limits& limits,
                              std::string* error = nullptr);
};

}  // namespace gw
