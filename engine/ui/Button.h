#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/UIEvent.h"

namespace gw {

// A pressable control: press and release as the finger goes down and up,
// click when it comes up over the button again. Tints its target graphic
// for normal, pressed and disabled.
class Button : public Behaviour, public IPointerDownHandler, public IPointerUpHandler, public IPointerClickHandler {
    GW_COMPONENT(Button, Behaviour)
public:
    enum class Transition { None, ColorTint };
    struct ColorBlock {
        Color normalColor = Color::white();
        Color pressedColor{0.78f, 0.78f, 0.78f, 1};
        Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    };

    bool interactable = true;
    Transition transition = Transition::ColorTint;
    ColorBlock colors;
    // Null: the graphic on the button's own object.
    Ref<Graphic> targetGraphic;

    UIEvent<> onClick;
    UIEvent<> onPress;
    UIEvent<> onRelease;

    bool IsPressed() const { return pressCount_ > 0; }
    // Lets go as if every finger on it had lifted: release once, no click.
    void Release();
    // Interactable, and no canvas group above it says otherwise.
    bool IsInteractable() const;

    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnPointerClick(PointerEventData& e) override;

    void Update() override { applyTint(); }
    // A held button that goes away is let go, so what it holds never sticks.
    void OnDisable() override;

private:
    void applyTint();
    int pressCount_ = 0;  // fingers holding it
};

}  // namespace gw
