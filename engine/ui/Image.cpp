/*
 * Builds the triangles for a sprite in one of several ways chosen by type: one quad, nine slices,
 * a cropped bar or a radial fan. Each takes its positions from the frame's local rectangle and its
 * texture coordinates from uvRect, then converts positions to screen space on emission. Sliced
 * falls back to simple without borders, and filled hands radial fills on.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <glm/common.hpp>
#include <glm/gtc/constants.hpp>

#include "engine/ui/UIMeshBuilder.h"

namespace gw {

// The fill code relies on this range: crops stay inside the rectangle and a sweep never exceeds
// one turn.
void Image::fillAmount(float v) { fillAmount_ = std::clamp(v, 0.f, 1.f); }

void Image::SetNativeSize() {
    RectTransform* rt = rectTransform();
    if (!sprite || !rt) return;
    const glm::vec2 s = sprite->size();
    // With both anchors equal the parent's size no longer contributes, so sizeDelta becomes the
    // whole size.
    rt->anchorMax = rt->anchorMin;
    rt->sizeDelta = s;
}

glm::vec4 Image::uvRect() const {
    // Without a usable texture the full 0 to 1 range is returned, which also avoids dividing by
    // zero.
    if (!sprite || !sprite->texture || sprite->texture->width <= 0 || sprite->texture->height <= 0) return {0, 0, 1, 1};
    const glm::vec2 ts{float(sprite->texture->width), float(sprite->texture->height)};
    const glm::vec4 r = sprite->rect;
    return {r.x / ts.x, r.y / ts.y, (r.x + r.z) / ts.x, (r.y + r.w) / ts.y};
}

void Image::populateMesh(UIMeshBuilder& mb, const UIFrame& frame, glm::vec4 c) const {
    switch (type) {
    case Type::Simple: simple(mb, frame, c); break;
    case Type::Sliced: sliced(mb, frame, c); break;
    case Type::Filled: filled(mb, frame, c); break;
    }
}

void Image::simple(UIMeshBuilder& mb, const UIFrame& f, glm::vec4 c) const {
    glm::vec4 r = f.rect;
    if (preserveAspect && sprite && sprite->rect.z > 0 && sprite->rect.w > 0 && r.z > 0 && r.w > 0) {
        // Fit inside the rectangle, centred on the pivot's share of the slack.
        const float spriteAspect = sprite->rect.z / sprite->rect.w;
        const float rectAspect = r.z / r.w;
        glm::vec2 size{r.z, r.w};
        // A 2:1 sprite in a 100 by 100 rectangle keeps width 100 and gets height 50.
        if (spriteAspect > rectAspect) size.y = r.z / spriteAspect;
        else size.x = r.w * spriteAspect;
        // The frame's rectangle starts at -pivot * size, so the pivot can be read back from it: x
        // -25 with width 100 gives 0.25.
        const glm::vec2 pivot = r.z != 0 && r.w != 0 ? glm::vec2(-r.x / r.z, -r.y / r.w) : glm::vec2(0.5f);
        r = {glm::vec2(r.x, r.y) + (glm::vec2(r.z, r.w) - size) * pivot, size};
    }
    const glm::vec4 uv = uvRect();
    mb.quad(f.toScreen({r.x, r.y}), f.toScreen({r.x + r.z, r.y + r.w}), {uv.x, uv.y}, {uv.z, uv.w}, c);
}

void Image::sliced(UIMeshBuilder& mb, const UIFrame& f, glm::vec4 c) const {
    if (!sprite || sprite->border == glm::vec4(0)) return simple(mb, f, c);
    const glm::vec4 r = f.rect;
    const glm::vec4 uv = uvRect();
    glm::vec4 b = sprite->border;  // left, bottom, right, top
    // A rectangle smaller than its borders squeezes them in proportion.
    const float sx = b.x + b.z > r.z && b.x + b.z > 0 ? r.z / (b.x + b.z) : 1.f;
    // Borders of 20 and 20 in a height of 30 scale by 0.75 to 15 each, leaving no middle.
    const float sy = b.y + b.w > r.w && b.y + b.w > 0 ? r.w / (b.y + b.w) : 1.f;
    const glm::vec4 pb{b.x * sx, b.y * sy, b.z * sx, b.w * sy};
    const float xs[4] = {r.x, r.x + pb.x, r.x + r.z - pb.z, r.x + r.z};
    const float ys[4] = {r.y, r.y + pb.y, r.y + r.w - pb.w, r.y + r.w};
    const glm::vec2 ts = sprite->texture ? glm::vec2(sprite->texture->width, sprite->texture->height) : sprite->size();
    // Texture cuts use the unsqueezed borders, so a squeezed border still shows all of its art.
    const float us[4] = {uv.x, uv.x + b.x / ts.x, uv.z - b.z / ts.x, uv.z};
    const float vs[4] = {uv.y, uv.y + b.y / ts.y, uv.w - b.w / ts.y, uv.w};
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            // Missing borders and a fully squeezed middle give empty cells, which need no quad.
            if (xs[i + 1] - xs[i] <= 0 || ys[j + 1] - ys[j] <= 0) continue;
            mb.quad(f.toScreen({xs[i], ys[j]}), f.toScreen({xs[i + 1], ys[j + 1]}), {us[i], vs[j]}, {us[i + 1], vs[j + 1]}, c);
        }
}

void Image::filled(UIMeshBuilder& mb, const UIFrame& f, glm::vec4 c) const {
    if (fillAmount_ <= 0) return;
    if (fillMethod == FillMethod::Radial360) return radial(mb, f, c);
    glm::vec4 r = f.rect;
    glm::vec4 uv = uvRect();
    const float a = fillAmount_;
    // Axis k: position and size are r[k] and r[k + 2], the uv span uv[k] to uv[k + 2].
    const int k = fillMethod == FillMethod::Horizontal ? 0 : 1;
    if (fillOrigin == 1) {  // Right or Top: fill from the far edge
        // The shift needs the full size, so the size is reduced only after this branch. For x 0,
        // width 200 and a quarter fill, x becomes 150 and the width 50, showing the last quarter
        // of the texture.
        r[k] += r[k + 2] * (1 - a);
        uv[k] = uv[k + 2] - (uv[k + 2] - uv[k]) * a;
    } else {
        uv[k + 2] = uv[k] + (uv[k + 2] - uv[k]) * a;
    }
    r[k + 2] *= a;
    mb.quad(f.toScreen({r.x, r.y}), f.toScreen({r.x + r.z, r.y + r.w}), {uv.x, uv.y}, {uv.z, uv.w}, c);
}

void Image::radial(UIMeshBuilder& mb, const UIFrame& f, glm::vec4 c) const {
    // A fan from the centre over the rectangle's outline, from the origin edge
    // through the swept angle, with the corners the sweep passes as extra points.
    const glm::vec4 r = f.rect;
    const glm::vec4 uv = uvRect();
    const glm::vec2 lo{r.x, r.y}, size{r.z, r.w};
    const glm::vec2 centre = lo + size * 0.5f;
    static constexpr float startAngles[4] = {-90.f, 0.f, 90.f, 180.f};  // Bottom, Right, Top, Left
    const float start = glm::radians(startAngles[std::clamp(fillOrigin, 0, 3)]);
    // Angles grow counterclockwise with y up, so a clockwise fill sweeps negatively.
    const float sweep = glm::radians(360.f * fillAmount_) * (fillClockwise ? -1.f : 1.f);
    // The outline point of a direction, in units of the half size (a square of side 2).
    auto outline = [](float angle) {
        const glm::vec2 d{std::cos(angle), std::sin(angle)};
        // Dividing by the larger component pushes the direction out to the square's edge: 45
        // degrees, about (0.71, 0.71), becomes (1, 1).
        const float m = std::max(std::abs(d.x), std::abs(d.y));
        return d / m;
    };
    std::vector<glm::vec2> pts{outline(start)};
    static constexpr float cornerAngles[4] = {45.f, 135.f, 225.f, 315.f};
    std::vector<float> between;
    for (float deg : cornerAngles) {
        // Every turn of the corner inside the sweep, measured from the start.
        float rel = glm::radians(deg) - start;
        // Mirroring makes rel the distance travelled in the sweep's own direction. From Bottom
        // clockwise, the corner at 225 gives -315, which wraps to 45: the first corner passed.
        if (sweep < 0) rel = -rel;
        rel = std::fmod(rel, glm::two_pi<float>());
        if (rel < 0) rel += glm::two_pi<float>();
        if (rel > 0 && rel < std::abs(sweep)) between.push_back(rel);
    }
    // The corner table is not in sweep order; unsorted points would make the fan's triangles
    // overlap.
    std::sort(between.begin(), between.end());
    for (float rel : between) pts.push_back(outline(start + (sweep < 0 ? -rel : rel)));
    pts.push_back(outline(start + sweep));

    auto toVertex = [&](glm::vec2 unit) {
        const glm::vec2 local = centre + unit * size * 0.5f;
        // Maps -1 to 1 onto 0 to 1, so the texture stays in place and the sweep only uncovers it.
        const glm::vec2 t = (unit + 1.f) * 0.5f;
        return mb.vertex(f.toScreen(local), {uv.x + (uv.z - uv.x) * t.x, uv.y + (uv.w - uv.y) * t.y}, c);
    };
    const uint32_t mid = toVertex({0, 0});
    uint32_t prev = toVertex(pts[0]);
    // Neighbouring triangles share an edge point and all share the centre. A half fill from Bottom
    // has four outline points, so three triangles.
    for (size_t i = 1; i < pts.size(); ++i) {
        const uint32_t next = toVertex(pts[i]);
        mb.triangle(mid, prev, next);
        prev = next;
    }
}

}  // namespace gw
