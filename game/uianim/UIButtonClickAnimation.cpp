/*
 * Answers a press by calling `ButtonClickEffect::Dip` on this object with 0.25.
 */
#include "game/uianim/UIButtonClickAnimation.h"

#include "game/uianim/ButtonClickEffect.h"

void UIButtonClickAnimation::OnPointerDown(gw::PointerEventData&) { ButtonClickEffect::Dip(gameObject(), 0.25f); }
