/*
 * Paints stand-alone game posters into an `IconCanvas` and turns each into a texture. A wrapped
 * index picks the title and colours from one constant table, and `poster` then layers its shapes
 * from back to front, so the order of the fills decides what stays visible.
 */
#include "content/kit/PromoPosters.h"

#include <algorithm>

#include "content/kit/IconCanvas.h"

namespace gw::content {
namespace {

struct Look {
    const char* title;
    Color top, bottom, moon, ink;
};

constexpr Look kLooks[PromoPosters::kTitles] = {
    {"NIGHT CONVOY", {0.05f, 0.07f, 0.2f, 1}, {0.35f, 0.12f, 0.3f, 1}, {0.95f, 0.9f, 0.7f, 1}, {1, 0.8f, 0.3f, 1}},
    {"GRAVE DIGGERS", {0.03f, 0.12f, 0.08f, 1}, {0.25f, 0.35f, 0.12f, 1}, {0.8f, 0.95f, 0.7f, 1}, {0.85f, 1, 0.6f, 1}},
    {"HEX RACER", {0.2f, 0.03f, 0.03f, 1}, {0.7f, 0.3f, 0.05f, 1}, {1, 0.85f, 0.5f, 1}, {1, 0.95f, 0.85f, 1}},
    {"SKULL HARBOR", {0.02f, 0.1f, 0.16f, 1}, {0.1f, 0.4f, 0.45f, 1}, {0.9f, 0.95f, 1, 1}, {0.7f, 0.95f, 1, 1}},
};

// The second modulo brings negative numbers into range: -1 % 4 is -1, plus 4 is 3, the last entry.
const Look& look(int n) { return kLooks[((n % PromoPosters::kTitles) + PromoPosters::kTitles) % PromoPosters::kTitles]; }

}  // namespace

const char* PromoPosters::title(int n) { return look(n).title; }

TexturePtr PromoPosters::poster(int n, int width, int height) {
    const Look& l = look(n);
    IconCanvas c(width, height);
    const float w = float(width), h = float(height);
    // A dusk sky in bands, a moon, a broken skyline and the title over it.
    constexpr int kBands = 16;
    for (int i = 0; i < kBands; ++i) {
        const float y0 = h * float(i) / kBands, y1 = h * float(i + 1) / kBands;
        // Each band runs one pixel into the next, which paints over it, so rounding leaves no
        // seam.
        c.fill(IconCanvas::polygon({{-1, y0}, {w + 1, y0}, {w + 1, y1 + 1}, {-1, y1 + 1}}),
               Color::lerp(l.bottom, l.top, float(i) / (kBands - 1)));
    }
    const float unit = std::min(w, h);
    c.fill(IconCanvas::circle({w * 0.78f, h * 0.72f}, unit * 0.16f), l.moon);
    std::vector<glm::vec2> skyline{{-1, -1}, {-1, h * 0.22f}};
    for (int i = 0; i <= 12; ++i) {
        // Roofs stand at 0.14 to 0.24 of the height. The raw `n` goes in here, so posters 0 and 4
        // share a title but not a skyline.
        const float x = w * float(i) / 12, top = h * (0.14f + 0.1f * float((i * 7 + n * 3) % 5) / 4);
        skyline.push_back({x, top});
        skyline.push_back({x + w / 24, top});
    }
    skyline.push_back({w + 1, h * 0.2f});
    skyline.push_back({w + 1, -1});
    c.fill(IconCanvas::polygon(skyline), {0.02f, 0.02f, 0.03f, 1});
    const float size = std::min(w / 8.5f, h / 4.f);
    c.text(l.title, {w / 2 + 3, h * 0.5f - 3}, size, {0, 0, 0, 0.75f});
    c.text(l.title, {w / 2, h * 0.5f}, size, l.ink);
    c.fill(IconCanvas::roundedRect({w / 2, h * 0.2f}, {size * 2.2f, size * 0.42f}, size * 0.3f), {0.75f, 0.12f, 0.08f, 1});
    c.text("PLAY FREE", {w / 2, h * 0.2f}, size * 0.5f, {1, 1, 1, 1});
    return c.toTexture(l.title);
}

}  // namespace gw::content
