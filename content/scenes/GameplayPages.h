#pragma once

class UIcontrol;

namespace gw {
class GameObject;
}

namespace gw::content {

class LevelTable;

// The gameplay display's pages: pause, level end (won or failed), the revive
// offer and the loading overlay, wired to the display controller.
void buildGameplayPages(GameObject& canvas, UIcontrol& display, const LevelTable& table);

}  // namespace gw::content
