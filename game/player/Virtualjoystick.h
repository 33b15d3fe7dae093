#pragma once

#include <glm/vec3.hpp>

#include "engine/core/Core.h"
#include "engine/ui/PointerHandlers.h"

namespace gw {
class Image;
}

// The on-screen stick: its deflection while pressed, the keyboard axes when
// it is untouched. Its background's reference point is its lower-right corner.
class Virtualjoystick : public gw::Behaviour, public gw::IPointerDownHandler, public gw::IDragHandler, public gw::IPointerUpHandler {
    GW_COMPONENT(Virtualjoystick, gw::Behaviour)
public:
    gw::Ref<gw::Image> Bgimage;
    gw::Ref<gw::Image> Joystickimage;
    glm::vec3 inputvector{0};

    void Start() override;
    float Horizontal() const;
    float Vertical() const;

    void OnPointerDown(gw::PointerEventData& e) override;
    void OnDrag(gw::PointerEventData& e) override;
    void OnPointerUp(gw::PointerEventData& e) override;
};
