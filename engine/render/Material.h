#pragma once

#include <memory>
#include <string>

#include "engine/core/Color.h"
#include "engine/graphics/Texture.h"

namespace gw {

enum class BlendMode { Opaque, Alpha, Additive };

// How a surface is shaded. Materials are shared; a renderer that must look
// different alone gets its own copy.
class Material {
public:
    std::string name;
    Color color = Color::white();
    Color emission = Color::black();  // added after lighting; glows in the dark
    Color rim = Color::black();       // added along the silhouette, and kept through most of the fog
    TexturePtr texture;               // multiplied with colour and vertex colour
    BlendMode blend = BlendMode::Opaque;
    bool unlit = false;
    bool fog = true;
    bool doubleSided = false;

    static std::shared_ptr<Material> create(std::string name, Color color) {
        auto m = std::make_shared<Material>();
        m->name = std::move(name);
        m->color = color;
        return m;
    }
    std::shared_ptr<Material> copy() const { return std::make_shared<Material>(*this); }
};
using MaterialPtr = std::shared_ptr<Material>;

}  // namespace gw
