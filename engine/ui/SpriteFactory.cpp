/*
 * Describes each drawn shape as a function from a pixel position to a colour, which paint wraps
 * into a texture that fills its pixels later. The shapes measure a signed distance to their edge,
 * and coverage turns it into alpha for a soft rim. The gradient needs no distance and only blends
 * two colours. Apart from the shared white sprite, every call makes a new sprite.
 */
#include "engine/ui/SpriteFactory.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include <fmt/format.h>

namespace gw {
namespace {

// Clamping first keeps out-of-range channels from wrapping round; 0.5 becomes 128.
uint8_t byte(float v) { return uint8_t(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); }

// A texture filled from a per-pixel colour function sampled at pixel centres,
// when it is first drawn or read (see Texture::painter); `at` is kept for
// that, so it holds what it needs by value.
TexturePtr paint(const std::string& name, int w, int h, std::function<Color(float x, float y)> at) {
    return Texture::painted(name, std::max(1, w), std::max(1, h), [at = std::move(at)](Texture& tex) {
        tex.pixels.assign(size_t(tex.width) * size_t(tex.height) * 4, 0);
        for (int y = 0; y < tex.height; ++y)
            for (int x = 0; x < tex.width; ++x) {
                const Color c = at(float(x) + 0.5f, float(y) + 0.5f);
                tex.setPixel(x, y, byte(c.r), byte(c.g), byte(c.b), byte(c.a));
            }
    });
}

// Signed distance to a rounded rectangle centred in w×h; negative inside.
float roundedRectDistance(float x, float y, float w, float h, float r) {
    const float qx = std::abs(x - w * 0.5f) - (w * 0.5f - r);
    const float qy = std::abs(y - h * 0.5f) - (h * 0.5f - r);
    const float ox = std::max(qx, 0.f), oy = std::max(qy, 0.f);
    // The root measures outwards past a corner or side, the second term inwards. At the centre of
    // a 20 by 20 shape with radius 4 they give 0 and -6, so the result is -10.
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.f) - r;
}

// A ramp one pixel wide across the edge: distance -0.5 is fully covered, 0 half, 0.5 not at all.
float coverage(float distance) { return std::clamp(0.5f - distance, 0.f, 1.f); }

Color withAlpha(Color c, float a) { return {c.r, c.g, c.b, c.a * a}; }

}  // namespace

SpritePtr SpriteFactory::white() {
    static const SpritePtr s = Sprite::create("white", Texture::create("white", 1, 1));
    return s;
}

SpritePtr SpriteFactory::roundedRect(int width, int height, float radius, Color fill, float borderWidth, Color borderColor) {
    // Arcs larger than half the shorter side would overlap, so a 20 by 10 shape gets at most
    // radius 5.
    const float r = std::clamp(radius, 0.f, float(std::min(width, height)) * 0.5f);
    auto tex = paint(fmt::format("rounded_{}x{}", width, height), width, height, [=](float x, float y) {
        const float d = roundedRectDistance(x, y, float(width), float(height), r);
        const float outer = coverage(d);
        if (borderWidth <= 0) return withAlpha(fill, outer);
        // Border over fill: the inner edge blends the two.
        const float inner = coverage(d + borderWidth);
        // With a border of 2, a pixel 1 inside the edge has inner 0 and shows pure border; one 3
        // inside has inner 1 and shows pure fill.
        const Color mixed = Color::lerp(borderColor, fill, inner);
        return withAlpha(mixed, outer);
    });
    auto s = Sprite::create(tex->name, tex);
    // The nine-slice margin holds the whole corner and border plus a pixel of soft edge, so
    // stretching does not distort them: radius 6.5 gives 8.
    const float b = std::ceil(std::max(r, borderWidth)) + 1;
    s->border = {b, b, b, b};
    return s;
}

SpritePtr SpriteFactory::circle(int diameter, Color fill) {
    const float rad = float(diameter) * 0.5f;
    auto tex = paint(fmt::format("circle_{}", diameter), diameter, diameter, [=](float x, float y) {
        return withAlpha(fill, coverage(std::hypot(x - rad, y - rad) - rad));
    });
    return Sprite::create(tex->name, tex);
}

SpritePtr SpriteFactory::ring(int diameter, float thickness, Color color) {
    const float rad = float(diameter) * 0.5f;
    auto tex = paint(fmt::format("ring_{}", diameter), diameter, diameter, [=](float x, float y) {
        const float d = std::hypot(x - rad, y - rad);
        // The smaller coverage keeps only what is inside the outer circle and outside the inner
        // one: diameter 20 and thickness 3 are solid from 7.5 to 9.5 pixels out.
        return withAlpha(color, std::min(coverage(d - rad), coverage(rad - thickness - d)));
    });
    return Sprite::create(tex->name, tex);
}

SpritePtr SpriteFactory::gradientBar(int width, int height, Color from, Color to, bool vertical) {
    auto tex = paint(fmt::format("gradient_{}x{}", width, height), width, height, [=](float x, float y) {
        // Taking off the half pixel makes the ends exact: width 5 gives 0, 0.25, 0.5, 0.75 and 1.
        // A single pixel would divide by zero, so it takes the first colour.
        const float t = vertical ? (height > 1 ? (y - 0.5f) / float(height - 1) : 0.f)
                                 : (width > 1 ? (x - 0.5f) / float(width - 1) : 0.f);
        return Color::lerp(from, to, t);
    });
    return Sprite::create(tex->name, tex);
}

}  // namespace gw
