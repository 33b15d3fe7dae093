#pragma once

#include <string>

#include "engine/core/Color.h"
#include "engine/render/Material.h"

namespace gw::content {

// Shared materials, made once and handed out by name. Renderers that must
// change alone (a flickering bulb) take a copy.
class Materials {
public:
    // White: the mesh's vertex colours carry the look (merged props), with a
    // faint grime texture for wear.
    static MaterialPtr vertexColor();
    // The same for floors, with a tile and grout pattern per texture repeat.
    static MaterialPtr floorTiles();
    static MaterialPtr skin(const Color& tone);
    static MaterialPtr cloth(const Color& colour);
    static MaterialPtr metal();
    static MaterialPtr darkMetal();
    static MaterialPtr brass();
    static MaterialPtr wood();
    static MaterialPtr concrete();
    static MaterialPtr blood();
    // Glows in the dark and ignores fog so lamps read from afar.
    static MaterialPtr lamp(const Color& colour);
    // The same surface with a silhouette glow, shared per surface and colour.
    static MaterialPtr withRim(const MaterialPtr& base, const Color& rim);
    static MaterialPtr glow(const Color& colour);  // small emissive bits: eyes, LEDs
    static MaterialPtr glass();
    static MaterialPtr flash();  // additive muzzle fire
    // A plain named colour, for anything else.
    static MaterialPtr solid(const std::string& name, const Color& colour);
};

}  // namespace gw::content
