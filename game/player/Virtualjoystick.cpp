/*
 * Turns a press or drag on the background image into a deflection held in inputvector, and moves
 * the knob to match. Release zeroes both. Horizontal and Vertical read that vector, each falling
 * back to the input axis when its own component is exactly zero.
 */
#include "game/player/Virtualjoystick.h"

#include <glm/geometric.hpp>

#include "engine/input/Input.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace {
gw::RectTransform* rectOf(const gw::Ref<gw::Image>& image) {
    gw::Image* i = image.get();
    return i ? dynamic_cast<gw::RectTransform*>(&i->transform()) : nullptr;
}
}  // namespace

void Virtualjoystick::Start() {
    Bgimage = GetComponent<gw::Image>();
    if (transform().childCount() > 0) Joystickimage = transform().GetChild(0)->GetComponent<gw::Image>();
}

float Virtualjoystick::Horizontal() const { return inputvector.x != 0 ? inputvector.x : gw::Input::GetAxis("Horizontal"); }

float Virtualjoystick::Vertical() const { return inputvector.z != 0 ? inputvector.z : gw::Input::GetAxis("Vertical"); }

void Virtualjoystick::OnPointerDown(gw::PointerEventData& e) { OnDrag(e); }

void Virtualjoystick::OnDrag(gw::PointerEventData& e) {
    gw::RectTransform* bg = rectOf(Bgimage);
    if (!bg) return;
    glm::vec2 local;
    if (!gw::RectTransformUtility::ScreenPointToLocalPointInRectangle(bg, e.position, e.pressEventCamera, local)) return;
    const glm::vec4 r = bg->rect();
    const glm::vec2 size{r.z, r.w};
    if (size.x <= 0 || size.y <= 0) return;
    const float p = local.x / size.x, q = local.y / size.y;
    // Measured from the lower-right corner, p runs from -1 to 0 and q from 0 to 1 inside the
    // image. In a 200 by 200 image, the point (-50, 100) gives p = -0.25, q = 0.5 and a deflection
    // of (0.5, 0, 0).
    inputvector = {2 * p + 1, 0, 2 * q - 1};
    const float len = glm::length(inputvector);
    // Corners reach past length 1, so the vector is scaled back to the unit circle: (1, 0, 1)
    // becomes about (0.71, 0, 0.71).
    if (len > 1) inputvector = len > 1e-5f ? inputvector / len : glm::vec3(0);
    if (gw::RectTransform* knob = rectOf(Joystickimage))
        knob->anchoredPosition({inputvector.x * size.x / 2, inputvector.z * size.y / 2});
}

void Virtualjoystick::OnPointerUp(gw::PointerEventData&) {
    inputvector = glm::vec3(0);
    if (gw::RectTransform* knob = rectOf(Joystickimage)) knob->anchoredPosition({0, 0});
}
