#pragma once

#include <glm/vec3.hpp>

#include "engine/core/Core.h"

class Playercontrol;

// A minimap marker that follows its object, held to a sphere of ten metres
// around the player so a top-down minimap of that radius always shows it.
class CheckMapobject : public gw::Behaviour {
    GW_COMPONENT(CheckMapobject, gw::Behaviour)
public:
    gw::Ref<gw::GameObject> Playerobj;
    gw::Ref<gw::GameObject> Iconobj;
    gw::Ref<Playercontrol> _playerref;
    glm::vec3 playerpos{0};
    glm::vec3 newpos{0};
    glm::vec3 currentpos{0};

    void Start() override;
    void LateUpdate() override;
};
