/*
 * Turns quads and triangles into vertices, indices and draw commands at the end of one draw list.
 * setState only records the texture and clip; the next triangle opens the command, so a state that
 * draws nothing leaves no empty command. Triangles refer to vertices by the index that vertex
 * returned.
 */
#include "engine/ui/UIMeshBuilder.h"

namespace gw {

// While clipping stays off, a different rectangle alone is no change and cannot split a batch.
void UIMeshBuilder::setState(const TexturePtr& texture, bool clip, glm::vec4 clipRect) {
    if (texture == texture_ && clip == clip_ && (!clip || clipRect == clipRect_)) return;
    texture_ = texture;
    clip_ = clip;
    clipRect_ = clipRect;
    stateChanged_ = true;
}

UIDrawCommand& UIMeshBuilder::current() {
    if (stateChanged_ || out_.commands.empty()) {
        UIDrawCommand c;
        c.texture = texture_;
        // Taken before the caller adds its indices: after two quads in an empty list, a new
        // command starts at 12.
        c.firstIndex = uint32_t(out_.indices.size());
        c.clip = clip_;
        c.clipRect = clipRect_;
        out_.commands.push_back(std::move(c));
        stateChanged_ = false;
    }
    return out_.commands.back();
}

uint32_t UIMeshBuilder::vertex(glm::vec2 position, glm::vec2 uv, glm::vec4 color) {
    out_.vertices.push_back({position, uv, color});
    return uint32_t(out_.vertices.size() - 1);
}

void UIMeshBuilder::triangle(uint32_t a, uint32_t b, uint32_t c) {
    // The reference stays valid through the insert, which grows the indices and not the commands.
    UIDrawCommand& cmd = current();
    out_.indices.insert(out_.indices.end(), {a, b, c});
    cmd.indexCount += 3;
}

void UIMeshBuilder::quad(glm::vec2 p0, glm::vec2 p1, glm::vec2 uv0, glm::vec2 uv1, glm::vec4 color) {
    const uint32_t a = vertex(p0, uv0, color);
    const uint32_t b = vertex({p1.x, p0.y}, {uv1.x, uv0.y}, color);
    const uint32_t c = vertex(p1, uv1, color);
    const uint32_t d = vertex({p0.x, p1.y}, {uv0.x, uv1.y}, color);
    // Both triangles share the diagonal from p0 to p1, so four vertices serve six indices.
    triangle(a, b, c);
    triangle(a, c, d);
}

}  // namespace gw
