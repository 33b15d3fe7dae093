#pragma once

#include <glm/vec2.hpp>

namespace gw {
class Button;
class GameObject;
}  // namespace gw

namespace gw::content {

// The kit's rate and share pages and its share handler, under the
// persistent kit canvas.
void buildSocialPages(GameObject& kitCanvas);

// The menu's rate button: the rate page until the game is rated.
Button* buildRateButton(GameObject& parent, glm::vec2 anchor, glm::vec2 position);

// The follow panel: one network's button at a time, with its coins.
GameObject* buildSocialPanel(GameObject& parent, glm::vec2 anchor, glm::vec2 position);

}  // namespace gw::content
