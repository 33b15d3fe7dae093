#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace gw {

enum class FilterMode { Point, Bilinear };
enum class TextureWrapMode { Clamp, Repeat };  // not the clip player's WrapMode

// An RGBA8 image on the CPU side, or a render target (no pixels) that a camera
// draws into. The renderer uploads a texture again whenever `version` moves.
class Texture {
public:
    std::string name;
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;  // width * height * 4, rows bottom to top
    FilterMode filter = FilterMode::Bilinear;
    TextureWrapMode wrap = TextureWrapMode::Clamp;
    bool renderTarget = false;
    uint64_t version = 1;
    // Set for a picture that can be painted again at will: its pixels are
    // painted when first asked for (pixelData()), and let go once the GL holds
    // them, so a picture never shown costs nothing and a shown one only its GL copy.
    std::function<void(Texture&)> painter;

    static std::shared_ptr<Texture> create(std::string name, int w, int h) {
        auto t = std::make_shared<Texture>();
        t->name = std::move(name);
        t->width = w;
        t->height = h;
        t->pixels.assign(size_t(w) * size_t(h) * 4, 255);
        return t;
    }
    // Painted by `painter` (which fills `pixels`, width * height * 4) on demand.
    static std::shared_ptr<Texture> painted(std::string name, int w, int h, std::function<void(Texture&)> painter) {
        auto t = std::make_shared<Texture>();
        t->name = std::move(name);
        t->width = w;
        t->height = h;
        t->painter = std::move(painter);
        return t;
    }
    static std::shared_ptr<Texture> createRenderTarget(std::string name, int w, int h) {
        auto t = std::make_shared<Texture>();
        t->name = std::move(name);
        t->width = w;
        t->height = h;
        t->renderTarget = true;
        return t;
    }
    void setPixel(int x, int y, uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255) {
        uint8_t* p = &pixels[(size_t(y) * size_t(width) + size_t(x)) * 4];
        p[0] = r, p[1] = g, p[2] = b, p[3] = a;
    }
    void markChanged() { ++version; }
    // The pixels, painted first if the painter holds them back.
    const std::vector<uint8_t>& pixelData() {
        if (pixels.empty() && painter) painter(*this);
        return pixels;
    }
    // Lets go of pixels the painter can make again.
    void releasePixels() {
        if (painter) std::vector<uint8_t>().swap(pixels);
    }
};
using TexturePtr = std::shared_ptr<Texture>;

}  // namespace gw
