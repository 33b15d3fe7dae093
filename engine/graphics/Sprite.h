#pragma once

#include <memory>
#include <string>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/graphics/Texture.h"

namespace gw {

// A rectangle of a texture, with borders for nine-slicing (left, bottom,
// right, top in pixels). Drawn procedurally or decoded from a download.
class Sprite {
public:
    std::string name;
    TexturePtr texture;
    glm::vec4 rect{0};    // x, y, width, height in texture pixels
    glm::vec4 border{0};  // left, bottom, right, top
    glm::vec2 pivot{0.5f, 0.5f};

    glm::vec2 size() const { return {rect.z, rect.w}; }

    static std::shared_ptr<Sprite> create(std::string name, TexturePtr tex) {
        auto s = std::make_shared<Sprite>();
        s->name = std::move(name);
        s->rect = {0, 0, float(tex->width), float(tex->height)};
        s->texture = std::move(tex);
        return s;
    }
};
using SpritePtr = std::shared_ptr<Sprite>;

}  // namespace gw
