/*
 * Paints two greyscale 128-pixel textures in code and hands them out through ContentCache under
 * their names. Both get their wear from the same layered noise, whose lattice wraps at the
 * texture's edge so that repeats join without a seam.
 */
#include "content/kit/SurfaceTextures.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>

#include "content/ContentCache.h"

namespace gw::content {

namespace {

constexpr int kSize = 128;

float hash(int x, int y, uint32_t seed) {
    uint32_t h = uint32_t(x) * 374761393u + uint32_t(y) * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    // Unsigned arithmetic wraps by definition, so the scramble is repeatable; the low 16 bits
    // become 0 to 1 inclusive.
    return float((h ^ (h >> 16)) & 0xffffu) / 65535.f;
}

// Smooth value noise that wraps every `period` cells, so the texture tiles.
float noise(float x, float y, int period, uint32_t seed) {
    const int x0 = int(std::floor(x)), y0 = int(std::floor(y));
    const float fx = x - float(x0), fy = y - float(y0);
    const float sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
    // The double modulo also folds negative cells into range. With period 4, cell 4 reads cell 0,
    // which joins the right edge to the left.
    auto at = [&](int i, int j) { return hash(((i % period) + period) % period, ((j % period) + period) % period, seed); };
    const float a = at(x0, y0) + (at(x0 + 1, y0) - at(x0, y0)) * sx;
    const float b = at(x0, y0 + 1) + (at(x0 + 1, y0 + 1) - at(x0, y0 + 1)) * sx;
    return a + (b - a) * sy;
}

float grimeAt(int x, int y) {
    float v = 0, amp = 0.5f;
    for (int octave = 0, cells = 4; octave < 4; ++octave, cells *= 2, amp *= 0.5f)
        v += amp * noise(float(x) * float(cells) / kSize, float(y) * float(cells) / kSize, cells, 17u + uint32_t(octave));
    // The four amplitudes sum to 0.5 + 0.25 + 0.125 + 0.0625 = 0.9375, so dividing brings the
    // result back to 0..1.
    return v / 0.9375f;
}

TexturePtr paint(const char* name, const std::function<float(int, int)>& brightness) {
    TexturePtr t = Texture::create(name, kSize, kSize);
    t->wrap = TextureWrapMode::Repeat;
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const auto v = uint8_t(std::lround(std::clamp(brightness(x, y), 0.f, 1.f) * 255.f));
            t->setPixel(x, y, v, v, v, 255);
        }
    return t;
}

}  // namespace

TexturePtr SurfaceTextures::grime() {
    return ContentCache::get<Texture>("Grime", [] {
        return paint("Grime", [](int x, int y) { return 0.72f + 0.28f * std::pow(grimeAt(x, y), 0.7f); });
    });
}

TexturePtr SurfaceTextures::floorTile() {
    return ContentCache::get<Texture>("FloorTile", [] {
        return paint("FloorTile", [](int x, int y) {
            // Distance to the nearest border: 0 to 2 is grout, 3 to 5 a dimmed rim. Two tiles side
            // by side show a joint six pixels wide.
            const int edge = std::min({x, y, kSize - 1 - x, kSize - 1 - y});
            const float grout = edge < 3 ? 0.55f : edge < 6 ? 0.85f : 1.f;
            return grout * (0.78f + 0.22f * grimeAt(x * 2 % kSize, y * 2 % kSize));
        });
    });
}

}  // namespace gw::content
