#pragma once

#include <string>

#include <glm/vec2.hpp>

class UIcontrol;

namespace gw {
class GameObject;
class Slider;
}  // namespace gw

namespace gw::content {

// The heads-up controls of a gameplay scene on the 1280×720 reference
// canvas: the fire cluster at the lower right (fire, reload, zoom, grenade,
// time bomb, jump, the three stances), health and magazine at the top left,
// the sound switch, the crosshair and scope overlay, the
// hit flash, the level hints and the tutorial, and the interface sounds,
// all wired to the display controller. `hud` is the part hidden when a level
// ends; the stick and the pause button are already on it.
void buildHudControls(GameObject& canvas, GameObject& hud, UIcontrol& display);

// Where pop-ups, hints and the objective banner go (centred, canvas units):
// right of the health bar and left of the fire cluster on every screen of
// 16:9 or wider, and below the headshot banner, so none covers a control.
inline constexpr glm::vec2 kPopupCentre{-24, 0};
inline constexpr glm::vec2 kPopupMaxSize{520, 240};

// The aim sensitivity slider (the pause and settings pages carry it), centred
// on `position` above the bottom edge of `parent`, calling `op` on `target`
// when moved.
Slider* buildSensitivitySlider(GameObject& parent, GameObject& target, const std::string& op, glm::vec2 position);

}  // namespace gw::content
