/*
 * Turns pointer events into press, release and click events and keeps the tint in step.
 * pressCount_ links them: a press raises it, and a release that finds it at zero is ignored.
 */
#include "engine/ui/Button.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"

namespace gw {

bool Button::IsInteractable() const {
    if (!interactable) return false;
    for (const GameObject* g = gameObject(); g; g = g->parent())
        for (const CanvasGroup* cg : g->GetComponents<CanvasGroup>())
            if (!cg->interactable) return false;
    return true;
}

void Button::OnPointerDown(PointerEventData&) {
    if (!IsInteractable()) return;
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
    if (IsInteractable()) onClick.Invoke();
}

void Button::Release() {
    if (pressCount_ == 0) return;
    // Clearing the whole count lets two held fingers give one onRelease, and their later
    // pointer-ups then return early.
    pressCount_ = 0;
    applyTint();
    onRelease.Invoke();
}

void Button::OnDisable() { Release(); }

void Button::applyTint() {
    Graphic* g = targetGraphic ? targetGraphic.get() : GetComponent<Graphic>();
    if (!g || transition != Transition::ColorTint) return;
    // Disabled wins over pressed, so a button locked while held shows the disabled colour.
    g->tint = !IsInteractable() ? colors.disabledColor : IsPressed() ? colors.pressedColor : colors.normalColor;
}

}  // namespace gw
