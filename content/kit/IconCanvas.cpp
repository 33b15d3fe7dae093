/*
 * Rasterises signed distance shapes into a float RGBA buffer and hands the result over as 8-bit
 * texture pixels. The shape functions return closures that nest inside one another; fill and erase
 * run them through forCovered, which turns distance into coverage and passes on the pixels that
 * are touched. Text takes another path and samples the font's glyph atlas instead. All painting
 * accumulates in the one buffer, so the order of calls decides what lies on top.
 */
#include "content/kit/IconCanvas.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "engine/ui/Font.h"

namespace gw::content {

namespace {

// The soft edge is one pixel wide: a distance of -0.5 gives 1, 0 gives 0.5 and 0.5 gives 0.
float coverage(float distance) { return std::clamp(0.5f - distance, 0.f, 1.f); }

// Straight-alpha "over" of a colour with coverage `a` onto one pixel.
void blend(float* p, const Color& colour, float a) {
    const float outA = a + p[3] * (1 - a);
    const float src[3] = {colour.r, colour.g, colour.b};
    // Dividing by outA undoes the alpha weighting, so white at half coverage over an empty pixel
    // stays white with alpha 0.5. The loop needs the old p[3], hence its update comes last.
    for (int k = 0; k < 3; ++k) p[k] = outA > 0 ? (src[k] * a + p[k] * p[3] * (1 - a)) / outA : 0;
    p[3] = outA;
}

// Bilinear alpha of the glyph atlas at a texture coordinate.
float atlasAlpha(const Texture& atlas, glm::vec2 uv) {
    // Texel centres sit at half coordinates: 10.5 becomes x = 10 with fx = 0, which is texel 10
    // unmixed. Neighbours beyond the atlas are clamped to its edge.
    const float x = uv.x * float(atlas.width) - 0.5f, y = uv.y * float(atlas.height) - 0.5f;
    const int x0 = int(std::floor(x)), y0 = int(std::floor(y));
    const float fx = x - float(x0), fy = y - float(y0);
    auto at = [&](int xi, int yi) {
        xi = std::clamp(xi, 0, atlas.width - 1);
        yi = std::clamp(yi, 0, atlas.height - 1);
        return float(atlas.pixels[(size_t(yi) * size_t(atlas.width) + size_t(xi)) * 4 + 3]) / 255.f;
    };
    return glm::mix(glm::mix(at(x0, y0), at(x0 + 1, y0), fx), glm::mix(at(x0, y0 + 1), at(x0 + 1, y0 + 1), fx), fy);
}

}  // namespace

// The buffer size uses w_ and h_, which works because they are declared before px_. All zeros is a
// fully transparent canvas.
IconCanvas::IconCanvas(int width, int height) : w_(std::max(1, width)), h_(std::max(1, height)), px_(size_t(w_) * size_t(h_) * 4, 0.f) {}

// Shapes are distances that change no faster than the point moves, so a
// block whose centre lies further out than its corners reach holds no covered
// pixel and is passed over: shapes cost by their size, not the canvas's.
template <class PerPixel>
void IconCanvas::forCovered(const Shape& shape, PerPixel&& perPixel) {
    constexpr int kBlock = 8;
    constexpr float kReach = 3.5f * 1.4143f + 0.5f + 0.01f;  // centre to the furthest pixel centre, plus the coverage edge
    for (int by = 0; by < h_; by += kBlock)
        for (int bx = 0; bx < w_; bx += kBlock) {
            // With kReach about 5.46, a circle of radius 10 skips a block centred 16 pixels from
            // its middle (distance 6) but scans one at 15 (distance 5).
            if (shape({float(bx) + kBlock * 0.5f, float(by) + kBlock * 0.5f}) > kReach) continue;
            for (int y = by; y < std::min(h_, by + kBlock); ++y)
                for (int x = bx; x < std::min(w_, bx + kBlock); ++x) {
                    const float c = coverage(shape({float(x) + 0.5f, float(y) + 0.5f}));
                    if (c > 0) perPixel(&px_[(size_t(y) * size_t(w_) + size_t(x)) * 4], c);
                }
        }
}

void IconCanvas::fill(const Shape& shape, const Color& colour) {
    forCovered(shape, [&](float* p, float c) {
        if (const float a = c * colour.a; a > 0) blend(p, colour, a);
    });
}

void IconCanvas::text(std::string_view utf8, glm::vec2 centre, float fontSize, const Color& colour) {
    const std::shared_ptr<Font> font = Font::Default();
    if (!font || !font->valid() || font->atlas()->pixels.empty()) return;  // no font: the picture goes without words
    TextSettings s;
    s.fontSize = fontSize;
    // The layout box is as large as the canvas and is shifted below so that its middle falls on
    // `centre`.
    s.extents = {float(w_), float(h_)};
    s.alignment = TextAnchor::MiddleCenter;
    s.horizontalOverflow = HorizontalWrapMode::Overflow;
    s.verticalOverflow = VerticalWrapMode::Overflow;
    const glm::vec2 origin = centre - s.extents * 0.5f;
    const Texture& atlas = *font->atlas();
    for (const PlacedGlyph& g : font->layout(utf8, s).glyphs) {
        const glm::vec2 lo = origin + glm::vec2(g.rect.x, g.rect.y), size{g.rect.z, g.rect.w};
        if (size.x <= 0 || size.y <= 0) continue;
        // Visits the pixels the glyph touches, clipped to the canvas; the test on t then drops
        // those whose centre lies outside the glyph's rectangle.
        for (int y = std::max(0, int(lo.y)); y < std::min(h_, int(std::ceil(lo.y + size.y))); ++y)
            for (int x = std::max(0, int(lo.x)); x < std::min(w_, int(std::ceil(lo.x + size.x))); ++x) {
                const glm::vec2 t = (glm::vec2(float(x) + 0.5f, float(y) + 0.5f) - lo) / size;
                if (t.x < 0 || t.x > 1 || t.y < 0 || t.y > 1) continue;
                const float a = atlasAlpha(atlas, {glm::mix(g.uv.x, g.uv.z, t.x), glm::mix(g.uv.y, g.uv.w, t.y)}) * colour.a;
                if (a > 0) blend(&px_[(size_t(y) * size_t(w_) + size_t(x)) * 4], colour, a);
            }
    }
}

void IconCanvas::outlined(const Shape& shape, const Color& colour, const Color& outline, float width) {
    // This fills the whole grown shape, not just a band, so a translucent `colour` lets the
    // outline tint the face.
    fill(grow(shape, width), outline);
    fill(shape, colour);
}

void IconCanvas::erase(const Shape& shape) {
    // Only alpha shrinks. The colour stays in the pixel but has no weight in a later blend once
    // alpha is 0.
    forCovered(shape, [](float* p, float c) { p[3] *= 1 - c; });
}

TexturePtr IconCanvas::toTexture(const std::string& name) const {
    TexturePtr t = Texture::create(name, w_, h_);
    toPixels(*t);
    return t;
}

void IconCanvas::toPixels(Texture& t) const {
    t.width = w_;
    t.height = h_;
    t.pixels.resize(px_.size());
    for (size_t i = 0; i < px_.size(); ++i) t.pixels[i] = uint8_t(std::lround(std::clamp(px_[i], 0.f, 1.f) * 255.f));
}

IconCanvas::Shape IconCanvas::circle(glm::vec2 c, float r) {
    return [=](glm::vec2 p) { return glm::length(p - c) - r; };
}

IconCanvas::Shape IconCanvas::ring(glm::vec2 c, float r, float t) {
    return [=](glm::vec2 p) { return std::abs(glm::length(p - c) - r) - t * 0.5f; };
}

IconCanvas::Shape IconCanvas::roundedRect(glm::vec2 c, glm::vec2 half, float r) {
    r = std::min({r, half.x, half.y});
    return [=](glm::vec2 p) {
        // q is taken from the rectangle shrunk by r. At the centre of a 38 by 30 half size with r
        // = 10, q is (-28, -20) and the result -20 - 10 = -30, the distance to the nearest side.
        const glm::vec2 q = glm::abs(p - c) - half + glm::vec2(r);
        return glm::length(glm::max(q, glm::vec2(0))) + std::min(std::max(q.x, q.y), 0.f) - r;
    };
}

IconCanvas::Shape IconCanvas::segment(glm::vec2 a, glm::vec2 b, float r) {
    return [=](glm::vec2 p) {
        const glm::vec2 ab = b - a;
        const float len2 = glm::dot(ab, ab);
        // Clamping t gives the round ends; when both ends coincide the shape becomes a circle.
        const float t = len2 > 0 ? std::clamp(glm::dot(p - a, ab) / len2, 0.f, 1.f) : 0.f;
        return glm::length(p - (a + ab * t)) - r;
    };
}

IconCanvas::Shape IconCanvas::polygon(std::vector<glm::vec2> pts) {
    return [pts = std::move(pts)](glm::vec2 p) {
        if (pts.size() < 3) return 1e9f;
        float d = 1e9f;
        bool inside = false;
        // j trails i and starts at the last point, so the closing edge is included.
        for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
            const glm::vec2 a = pts[j], b = pts[i], e = b - a, w = p - a;
            const float t = std::clamp(glm::dot(w, e) / glm::dot(e, e), 0.f, 1.f);
            d = std::min(d, glm::length(w - e * t));
            // Even-odd crossing test along +x.
            if ((a.y > p.y) != (b.y > p.y) && p.x < a.x + (p.y - a.y) * e.x / e.y) inside = !inside;
        }
        return inside ? -d : d;
    };
}

IconCanvas::Shape IconCanvas::star(glm::vec2 c, float outer, float inner, int points, float rot) {
    std::vector<glm::vec2> pts;
    for (int i = 0; i < points * 2; ++i) {
        // Tips and notches alternate: five points give ten corners 36 degrees apart, the first
        // being a tip at `rot`.
        const float a = glm::radians(rot + 180.f * float(i) / float(points));
        const float r = i % 2 ? inner : outer;
        pts.push_back(c + glm::vec2(std::cos(a), std::sin(a)) * r);
    }
    return polygon(std::move(pts));
}

IconCanvas::Shape IconCanvas::unite(Shape a, Shape b) {
    // A minimum, like the maximum in subtract, changes no faster than its inputs, so combined
    // shapes still suit the block test in forCovered.
    return [=](glm::vec2 p) { return std::min(a(p), b(p)); };
}

IconCanvas::Shape IconCanvas::subtract(Shape a, Shape b) {
    return [=](glm::vec2 p) { return std::max(a(p), -b(p)); };
}

IconCanvas::Shape IconCanvas::grow(Shape a, float by) {
    return [=](glm::vec2 p) { return a(p) - by; };
}

}  // namespace gw::content
