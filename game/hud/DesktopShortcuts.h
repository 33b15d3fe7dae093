#pragma once

#include "engine/core/Core.h"

// Keyboard and mouse for the heads-up buttons, so the game plays on a
// desktop: each key calls the display's handler of its on-screen button and
// answers only while that button could be pressed. Movement keeps the
// W A S D and arrow axes; the left mouse button already touches the screen.
//   F / Left Ctrl (held) fire      R reload         Z / right mouse zoom
//   Space (held) jump              C crouch         X prone       V stand
//   G grenade                      B time bomb      M sound
class DesktopShortcuts : public gw::Behaviour {
    GW_COMPONENT(DesktopShortcuts, gw::Behaviour)
public:
    void Update() override;
    void OnDisable() override;

private:
    bool firing_ = false;
    bool jumping_ = false;
};
