#pragma once

#include <glm/vec2.hpp>

class UIcontrol;

namespace gw {
class GameObject;
}

namespace gw::content {

// The heads-up controls of a gameplay scene on the 1280×720 reference
// canvas: the fire cluster at the lower right (fire, reload, zoom, grenade,
// time bomb, jump, the three stances), health and magazine at the top left,
// the sound switch, the crosshair and scope overlay, the
// hit flash, the level hints and the tutorial, and the interface sounds,
// all wired to the display controller. `hud` is the part hidden when a level
// ends; the stick and the pause button are already on it.
void buildHudControls(GameObject& canvas, GameObject& hud, UIcontrol& display);

// The aim sensitivity slider (the pause page carries it), centred on
// `position` above the bottom edge of `parent`.
void buildSensitivitySlider(GameObject& parent, UIcontrol& display, glm::vec2 position);

}  // namespace gw::content
