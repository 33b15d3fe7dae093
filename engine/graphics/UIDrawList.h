#pragma once

#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/graphics/Texture.h"

namespace gw {

// What the interface pass draws: screen-space triangles in pixels from the
// lower-left corner, batched into commands by texture and blend. The
// interface toolkit fills it (UIBatcher); the renderer only draws it.
struct UIVertex {
    glm::vec2 position{0};
    glm::vec2 uv{0};
    glm::vec4 color{1};
};

struct UIDrawCommand {
    TexturePtr texture;  // null: plain white
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
    bool additive = false;
    bool clip = false;
    glm::vec4 clipRect{0};  // x, y, width, height in pixels, when clip is set
};

struct UIDrawList {
    std::vector<UIVertex> vertices;
    std::vector<uint32_t> indices;
    std::vector<UIDrawCommand> commands;

    void clear() {
        vertices.clear();
        indices.clear();
        commands.clear();
    }
};

}  // namespace gw
