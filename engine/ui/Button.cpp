#include "engine/ui/Button.h"

#include "engine/core/GameObject.h"

namespace gw {

void Button::OnPointerDown(PointerEventData&) {
    if (!interactable) return;
    ++pressCount_;
    applyTint();
    onPress.Invoke();
}

void Button::OnPointerUp(PointerEventData&) {
    if (pressCount_ == 0) return;
    --pressCount_;
    applyTint();
    onRelease.Invoke();
}

void Button::OnPointerClick(PointerEventData&) {
    if (interactable) onClick.Invoke();
}

void Button::OnDisable() {
    pressCount_ = 0;
    applyTint();
}

void Button::applyTint() {
    Graphic* g = targetGraphic ? targetGraphic.get() : GetComponent<Graphic>();
    if (!g || transition != Transition::ColorTint) return;
    g->tint = !interactable ? colors.disabledColor : IsPressed() ? colors.pressedColor : colors.normalColor;
}

}  // namespace gw
