#pragma once

#include <string>

#include <glm/vec2.hpp>

#include "engine/core/Color.h"
#include "engine/core/Method.h"
#include "engine/graphics/Sprite.h"
#include "engine/ui/Font.h"

namespace gw {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace gw

namespace gw::content {

// The interface palette: soot-black faces, blood-red buttons and rims,
// bone-white captions, dim labels.
inline constexpr Color kUiBlood{0.75f, 0.12f, 0.08f, 1};
inline constexpr Color kUiBone{0.93f, 0.9f, 0.82f, 1};
// Labels and hints that should not compete with the captions.
inline constexpr Color kUiDim{0.62f, 0.6f, 0.56f, 1};

// The recurring interface shapes of the scenes, laid out on the 1280×720
// reference canvas. `anchor` is where in the parent the element sits
// (0..1 both ways); `position` is its offset from there in pixels.
struct UiPieces {
    static GameObject* canvas(const std::string& name, int sortingOrder = 0);
    // A container stretched over its whole parent, optionally shaded.
    static GameObject* fill(GameObject& parent, const std::string& name, Color shade = Color::clear());
    static GameObject* panel(GameObject& parent, const std::string& name, glm::vec2 anchor, glm::vec2 position, glm::vec2 size,
                             Color color);
    static Text* text(GameObject& parent, const std::string& name, const std::string& content, glm::vec2 anchor,
                      glm::vec2 position, glm::vec2 size, int fontSize, TextAnchor alignment = TextAnchor::MiddleCenter,
                      Color color = Color::white());
    // A rounded button with a caption, named "Btn_" + `op` when no name is
    // given, calling `op` on `target` when clicked.
    static Button* button(GameObject& parent, GameObject& target, const std::string& op, const std::string& caption,
                          glm::vec2 anchor, glm::vec2 position, glm::vec2 size, const std::string& name = {});
    // A button named `name` that calls `op` on `target` with its own name,
    // for controllers that take every button through one entry.
    static Button* namedButton(GameObject& parent, GameObject& target, const std::string& op, const std::string& name,
                               const std::string& caption, glm::vec2 anchor, glm::vec2 position, glm::vec2 size);
    // The caption text of a button made here.
    static Text* caption(Button& button);
    // A button calling `op` on `target` with `arg`.
    static Button* argButton(GameObject& parent, GameObject& target, const std::string& op, Arg arg, const std::string& name,
                             const std::string& caption, glm::vec2 anchor, glm::vec2 position, glm::vec2 size);
    // An image on its own rectangle.
    static Image* picture(GameObject& parent, const std::string& name, glm::vec2 anchor, glm::vec2 position, glm::vec2 size,
                          const SpritePtr& sprite, Color color = Color::white());
    // A loading bar, "LoadingBarBack" holding the horizontally filled
    // "LoadingBar", empty; returns the fill.
    static Image* loadingBar(GameObject& parent, glm::vec2 anchor, glm::vec2 position, glm::vec2 size, Color color = kUiBlood);
};

}  // namespace gw::content
