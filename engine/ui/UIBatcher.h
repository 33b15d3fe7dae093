#pragma once

#include "engine/graphics/UIDrawList.h"

namespace gw {

// Builds the draw list for every drawing canvas of the loaded scenes, in
// canvas order then hierarchy order. Implemented by the interface toolkit.
class UIBatcher {
public:
    static void build(UIDrawList& out);
};

}  // namespace gw
