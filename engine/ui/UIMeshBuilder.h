#pragma once

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/graphics/UIDrawList.h"

namespace gw {

// Appends screen-space triangles to a draw list, opening a new command only
// when the texture or the clip changes, so neighbours of one atlas batch.
class UIMeshBuilder {
public:
    explicit UIMeshBuilder(UIDrawList& out) : out_(out) {}

    void setState(const TexturePtr& texture, bool clip, glm::vec4 clipRect);
    uint32_t vertex(glm::vec2 position, glm::vec2 uv, glm::vec4 color);
    void triangle(uint32_t a, uint32_t b, uint32_t c);
    // An axis-aligned quad from corner p0 to p1 with uvs uv0 to uv1.
    void quad(glm::vec2 p0, glm::vec2 p1, glm::vec2 uv0, glm::vec2 uv1, glm::vec4 color);

private:
    UIDrawCommand& current();

    UIDrawList& out_;
    TexturePtr texture_;
    bool clip_ = false;
    glm::vec4 clipRect_{0};
    bool stateChanged_ = true;
};

}  // namespace gw
