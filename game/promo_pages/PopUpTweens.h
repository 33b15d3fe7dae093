#pragma once

#include "engine/core/Ref.h"

namespace gw {
class GameObject;
}

// The entrance every kit pop-up makes: its panel springs down into place and
// its buttons grow in after a pause, so the player reads the offer first.
// On the real clock: a page opened while the game is stopped is still drawn
// whole, never a veil over an empty screen.
struct PopUpTweens {
    static constexpr float kSlideFrom = 1000;  // local y, well above any screen
    static constexpr float kSlideSeconds = 0.4f;
    static constexpr float kGrowSeconds = 0.5f;

    // Puts the panel at its place and slides it in from above.
    static void SlideIn(const gw::Ref<gw::GameObject>& popUp);
    // From nothing to the button's full size after `delay` s; a running
    // entrance is stopped first so a quick reopen never leaves it small.
    static void GrowIn(const gw::Ref<gw::GameObject>& button, float delay);
};
