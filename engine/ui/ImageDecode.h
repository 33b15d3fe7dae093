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
};

}  // namespace gw
