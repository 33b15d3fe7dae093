#pragma once

namespace gw {
class GameObject;
}

namespace gw::content {

// The kit's cross-promotion and exit pages under the persistent kit canvas:
// the menu's picture of another game, the back key's exit prompt and the
// reminders scheduled at every start.
void buildCrossPromoPages(GameObject& kitCanvas);

// The other-game tile on a menu page; it shows only once pictures have come.
GameObject* buildOtherGameTile(GameObject& page);

}  // namespace gw::content
