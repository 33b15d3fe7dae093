/*
 * Builds render materials and keeps them under text keys in ContentCache, so that equal requests
 * can share one object. The public functions go through shared(), which turns a name and a set-up
 * lambda into a cached Material. Coloured ones add the colour as hex digits to the key, so two
 * skin tones become two materials. What comes back is shared, and changing it changes every user
 * of that key.
 */
#include "content/kit/Materials.h"

#include <algorithm>
#include <functional>

#include <fmt/format.h>

#include "content/ContentCache.h"
#include "content/kit/Palette.h"
#include "content/kit/SurfaceTextures.h"

namespace gw::content {

namespace {

// The key doubles as the material's name, set before setUp runs. setUp runs when the cache has to
// make the entry, so a key must spell out whatever the lambda varies.
MaterialPtr shared(const std::string& name, const std::function<void(Material&)>& setUp) {
    return ContentCache::get<Material>(name, [&] {
        auto m = std::make_shared<Material>();
        m->name = name;
        setUp(*m);
        return m;
    });
}

// Clamps each channel and rounds it to a byte: 0.78 becomes 198.9 + 0.5, cut to 199, printed as
// c7. Colours that round to the same four bytes give the same key and share a material.
std::string hex(const Color& c) {
    auto byte = [](float v) { return int(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); };
    return fmt::format("{:02x}{:02x}{:02x}{:02x}", byte(c.r), byte(c.g), byte(c.b), byte(c.a));
}

}  // namespace

MaterialPtr Materials::solid(const std::string& name, const Color& colour) {
    return shared(name + " #" + hex(colour), [&](Material& m) { m.color = colour; });
}

MaterialPtr Materials::vertexColor() {
    return shared("Props", [](Material& m) { m.texture = SurfaceTextures::grime(); });
}

MaterialPtr Materials::floorTiles() {
    return shared("FloorTiles", [](Material& m) { m.texture = SurfaceTextures::floorTile(); });
}
MaterialPtr Materials::skin(const Color& tone) { return solid("Skin", tone); }
MaterialPtr Materials::cloth(const Color& colour) { return solid("Cloth", colour); }
MaterialPtr Materials::metal() { return solid("Metal", {0.55f, 0.57f, 0.60f}); }
MaterialPtr Materials::darkMetal() { return solid("DarkMetal", {0.16f, 0.17f, 0.19f}); }
MaterialPtr Materials::brass() { return solid("Brass", Palette::kBrass); }
MaterialPtr Materials::wood() { return solid("Wood", {0.45f, 0.31f, 0.20f}); }
MaterialPtr Materials::concrete() { return solid("Concrete", {0.42f, 0.42f, 0.41f}); }
MaterialPtr Materials::blood() { return solid("Blood", Palette::kBlood); }

MaterialPtr Materials::lamp(const Color& colour) {
    return shared("Lamp #" + hex(colour), [&](Material& m) {
        m.color = colour;
        m.emission = colour;
        m.unlit = true;
        m.fog = false;
    });
}

// A null base comes straight back as null. The key uses the base's name and not its contents, so
// bases need distinct names.
MaterialPtr Materials::withRim(const MaterialPtr& base, const Color& rim) {
    if (!base) return base;
    return shared(base->name + " rim #" + hex(rim), [&](Material& m) {
        m = *base;
        // Copying the base has just overwritten the name, so it is set again; a further withRim on
        // this material builds its key from it.
        m.name = base->name + " rim #" + hex(rim);
        m.rim = rim;
    });
}

MaterialPtr Materials::glow(const Color& colour) {
    return shared("Glow #" + hex(colour), [&](Material& m) {
        m.color = colour;
        m.emission = colour;
        m.unlit = true;
        m.doubleSided = true;
        m.fog = false;  // eyes in the dark burn through the murk
    });
}

MaterialPtr Materials::glass() {
    return shared("Glass", [](Material& m) {
        m.color = {0.35f, 0.45f, 0.55f, 0.35f};
        m.blend = BlendMode::Alpha;
        m.doubleSided = true;
    });
}

MaterialPtr Materials::flash() {
    return shared("MuzzleFlash", [](Material& m) {
        m.color = {1.0f, 0.75f, 0.35f, 1};
        m.emission = {1.0f, 0.6f, 0.2f, 1};
        m.blend = BlendMode::Additive;
        m.unlit = true;
        m.fog = false;
        m.doubleSided = true;
    });
}

}  // namespace gw::content
