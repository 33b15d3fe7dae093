#pragma once

#include "engine/core/Behaviour.h"

namespace gw {

// Clips its children to its own rectangle, for drawing and for hit testing
// (a scroll view's viewport). The mask's own graphic draws when shown.
class Mask : public Behaviour {
    GW_COMPONENT(Mask, Behaviour)
public:
    bool showMaskGraphic = true;
};

}  // namespace gw
