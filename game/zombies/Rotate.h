#pragma once

#include <glm/vec3.hpp>

#include "engine/core/Core.h"

// Spins its object about the vertical axis at 100 degrees a second.
class Rotate : public gw::Behaviour {
    GW_COMPONENT(Rotate, gw::Behaviour)
public:
    glm::vec3 angle{0};

    void Start() override;
    void Update() override;
};
