#pragma once

#include <glm/vec3.hpp>

#include "engine/core/Core.h"

// A number that floats up from a point in the world and fades: the damage a
// zombie took. Lives on a text under the display's canvas and removes itself.
class DamageNumber : public gw::Behaviour {
    GW_COMPONENT(DamageNumber, gw::Behaviour)
public:
    glm::vec3 worldPosition{0};
    float lifetime = 1.f;
    float rise = 1.2f;  // metres over its life

    // Shows `value` at `world` on the display's canvas, if the scene has one.
    static gw::GameObject* Show(int value, const glm::vec3& world);

    void LateUpdate() override;

private:
    float age_ = 0;
};
