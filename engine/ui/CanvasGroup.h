#pragma once

#include "engine/core/Component.h"

namespace gw {

// Fades, locks or lets clicks through a whole subtree of the interface.
class CanvasGroup : public Component {
    GW_COMPONENT(CanvasGroup, Component)
public:
    float alpha = 1.f;
    bool interactable = true;
    bool blocksRaycasts = true;
};

}  // namespace gw
