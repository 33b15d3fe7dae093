#pragma once

#include "engine/core/Core.h"

// Hides `target`, an object that survives scene loads, when this one goes
// with its scene: a loading strip the menu started must not run on over the
// next scene.
class HideWithScene : public gw::Behaviour {
    GW_COMPONENT(HideWithScene, gw::Behaviour)
public:
    gw::Ref<gw::GameObject> target;

    void OnDestroy() override { gw::SetActive(target, false); }
};
