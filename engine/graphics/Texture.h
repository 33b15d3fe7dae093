#pragma once

#include <cstdint>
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

    static std::shared_ptr<Texture> create(std::string name, int w, int h) {
        auto t = std::make_shared<Texture>();
        t->name = std::move(name);
        t->width = w;
        t->height = h;
        t->pixels.assign(size_t(w) * size_t(h) * 4, 255);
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
};
using TexturePtr = std::shared_ptr<Texture>;

}  // namespace gw
