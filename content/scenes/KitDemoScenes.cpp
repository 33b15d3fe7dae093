/*
 * Supplies the pieces the demo scenes are put together from. A scene calls canvas first, which
 * sets up a camera and an inactive canvas with a title bar, then adds controllers and widgets and
 * activates the canvas at the end. coinsPage combines the smaller helpers into the layout that two
 * of the pages share, and expects the page's controller to be on the canvas object already.
 */
#include "content/scenes/KitDemoScenes.h"

#include "content/scenes/UiPieces.h"
#include "engine/core/Core.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/promo/SampleCoinsPage.h"
#include "game/promo/Session_N_PageNav_CountDisplay.h"

namespace gw::content {
namespace {

const Color kBackdrop{0.05f, 0.06f, 0.09f, 1};
// The demo is the kit's, not the game's: a cooler face than the game's pages.
const Color kBar{0.1f, 0.13f, 0.2f, 1};

}  // namespace

GameObject* KitDemo::canvas(const std::string& name, const std::string& title) {
    GameObject* cam = GameObject::Create("Main Camera");
    cam->tag = "MainCamera";
    cam->AddComponent<Camera>()->backgroundColor = kBackdrop;
    GameObject* c = UiPieces::canvas(name);
    // Off before anything is added, so nothing built on it later wakes half wired.
    c->SetActive(false);
    UiPieces::fill(*c, "Backdrop", kBackdrop);
    GameObject* bar = UiPieces::panel(*c, "TitleBar", {0.5f, 1}, {0, -8}, {1264, 76}, kBar);
    UiPieces::text(*bar, "Title", title, {0.5f, 0.5f}, {0, 0}, {760, 64}, 38, TextAnchor::MiddleCenter, kUiBone);
    return c;
}

Button* KitDemo::button(GameObject& parent, GameObject& target, const std::string& op, const std::string& caption, glm::vec2 anchor,
                        glm::vec2 position, glm::vec2 size, Arg arg, const std::string& name) {
    Button* b = UiPieces::argButton(parent, target, op, std::move(arg), name, caption, anchor, position, size);
    // The true includes inactive objects. Canvases are still off while buttons are built, so
    // without it the caption could be missed and keep its default size.
    if (Text* t = b->GetComponentInChildren<Text>(true)) {
        t->fontSize = size.y < 56 ? 18 : 22;
        // Leaves a margin of 6 at the sides and 2 above and below: a 270 × 64 button gets a 258 ×
        // 60 caption.
        t->rectTransform()->sizeDelta = size - glm::vec2(12, 4);
    }
    return b;
}

Text* KitDemo::coins(GameObject& canvas) {
    return UiPieces::text(canvas, "CoinsTxt", "Coins:", {1, 1}, {-24, -20}, {260, 60}, 30, TextAnchor::MiddleRight,
                          Color(1.0f, 0.82f, 0.3f, 1));
}

void KitDemo::countDisplay(GameObject& parent, const std::string& name, bool session, AdTypes::PageType page, glm::vec2 position) {
    Text* t = UiPieces::text(parent, name, "", {0, 0}, position, {420, 34}, 20, TextAnchor::MiddleLeft, kUiBone);
    auto* display = t->gameObject()->AddComponent<Session_N_PageNav_CountDisplay>();
    // Set after the component is added, which relies on the canvas still being inactive.
    display->isSessionNavteCount = session;
    display->pageType = page;
}

void KitDemo::back(GameObject& canvas, GameObject& target) {
    button(canvas, target, "BackClick", "< BACK", {0, 1}, {24, -14}, {160, 64});
}

void KitDemo::coinsPage(GameObject& canvas, SampleCoinsPage& page, AdTypes::PageType type, float y) {
    page.CoinsTxt = coins(canvas);
    back(canvas, canvas);
    button(canvas, canvas, "WatchVideo", "WATCH VIDEO", {0.5f, 0.5f}, {-160, y});
    // The size repeats the default only because the argument, the 100 coins, comes after it.
    button(canvas, canvas, "AddCoins", "ADD 100 COINS", {0.5f, 0.5f}, {160, y}, {270, 64}, Arg(100));
    countDisplay(canvas, "PageNavigationCountTxt", false, type, {24, 20});
}

}  // namespace gw::content
