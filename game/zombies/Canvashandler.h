#pragma once

#include "engine/core/Core.h"

// Turns the canvas on its object, with its hit testing and scaling, on and
// off together with the object.
class Canvashandler : public gw::Behaviour {
    GW_COMPONENT(Canvashandler, gw::Behaviour)
public:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Switch(bool on);
};
