/*
 * Holds the movement state shared between frames and with Playercontrol, which reads horizontal
 * and Vertical to choose the camera's moving animation. The y of moveDirection carries vertical
 * speed from one Update to the next, while x and z are rebuilt from input.
 */
#pragma once

#include <glm/vec3.hpp>

#include "engine/core/Core.h"

namespace gw {
class Animator;
class CharacterController;
}  // namespace gw
class Playercontrol;
class Virtualjoystick;

// Walks the character relative to the camera's heading at the stance's
// speed, and handles jumping, falling and landing.
class Playermovement : public gw::Behaviour {
    GW_COMPONENT(Playermovement, gw::Behaviour)
public:
    gw::Ref<gw::Animator> Playeranim;
    gw::Ref<Virtualjoystick> _Joystick;
    gw::Ref<Playercontrol> _playercontrolref;
    static inline gw::Ref<Playermovement> Obj;
    float horizontal = 0;
    float Vertical = 0;
    glm::vec3 targetDirection{0};
    gw::Ref<gw::CharacterController> controller;
    float nextjump = 0;
    float jumpinterval = 1.f;
    // Used as an upward launch speed: 5 against a gravity of 20 peaks at about 25 / 40 = 0.625
    // units.
    float jumpHeight = 5;
    float gravity = 20;
    float speed = 5;
    gw::Ref<gw::GameObject> reference;
    gw::Ref<gw::GameObject> mycamera;
    glm::vec3 forward{0, 0, 1};
    glm::vec3 right{1, 0, 0};
    glm::vec3 moveDirection{0};
    float Fallpos = 0;

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void damp(const char* name, float value);
};
