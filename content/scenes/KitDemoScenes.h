#pragma once

#include <string>

#include <glm/vec2.hpp>

#include "engine/core/Method.h"
#include "game/promo/AdTypes.h"

class SampleCoinsPage;

namespace gw {
class Button;
class GameObject;
class Scene;
class Text;
}  // namespace gw

namespace gw::content {

// The promotion kit's demonstration scenes, build positions 5 to 9: a small
// game of its own (menu, level selection, upgrades, a level) showing where a
// game calls the kit, and the developers' ad check page. Each keeps the
// demo's own coins and leaves the game's progress alone.
void buildMenuSampleScene(Scene& scene);
void buildLevelSelectionSampleScene(Scene& scene);
void buildUpgradeSampleScene(Scene& scene);
void buildInGameSampleScene(Scene& scene);
void buildAdsCheckPageScene(Scene& scene);

// The pieces the demo scenes share.
struct KitDemo {
    // A camera and the scene's canvas, named `name` and built switched off,
    // so the demo's controllers on it wake with their references set;
    // switch it on when the scene is built.
    static GameObject* canvas(const std::string& name, const std::string& title);
    // A button with a caption that fits its face.
    static Button* button(GameObject& parent, GameObject& target, const std::string& op, const std::string& caption, glm::vec2 anchor,
                          glm::vec2 position, glm::vec2 size = {270, 64}, Arg arg = {}, const std::string& name = {});
    // The demo balance, top right.
    static Text* coins(GameObject& canvas);
    // A stored count shown a moment after the page appears.
    static void countDisplay(GameObject& parent, const std::string& name, bool session, AdTypes::PageType page, glm::vec2 position);
    // The back button, top left, calling BackClick on `target`.
    static void back(GameObject& canvas, GameObject& target);
    // What the level selection and upgrade pages share: the balance, back,
    // a video and a coin gift in a row at `y`, and the page's report count.
    static void coinsPage(GameObject& canvas, SampleCoinsPage& page, AdTypes::PageType type, float y);
};

}  // namespace gw::content
