/*
 * Assembles the kit demo's level on one canvas: a level label, a button for a win, one for a loss,
 * and the two end pages. levelEndPage makes the shade and panel that both pages share, then each
 * builder adds its own controller and buttons. Buttons name their handlers as strings and are
 * bound to the object carrying the controller, so the canvas answers LCClick and LFClick while
 * each page answers its own clicks. The canvas is switched on last, once every reference is set.
 */
#include "content/scenes/KitDemoScenes.h"
#include "content/scenes/UiPieces.h"
#include "engine/core/Core.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/promo/InGameSample.h"
#include "game/promo/LevelCompleteSample.h"
#include "game/promo/LevelFailSample.h"

namespace gw::content {
namespace {

const Color kFace{0.09f, 0.1f, 0.15f, 1};

// A level-end page: a shade that keeps touches off the level, holding the
// panel that springs in.
GameObject* levelEndPage(GameObject& canvas, const std::string& name, const std::string& title, GameObject*& popUp) {
    // The page is returned and its panel comes back through popUp, since callers need both.
    GameObject* page = UiPieces::fill(canvas, name, Color(0, 0, 0, 0.7f));
    popUp = UiPieces::panel(*page, "PopUp", {0.5f, 0.5f}, {0, 0}, {640, 400}, kFace);
    UiPieces::text(*popUp, "Title", title, {0.5f, 1}, {0, -50}, {560, 70}, 48, TextAnchor::MiddleCenter, kUiBone);
    return page;
}

void buildLevelComplete(GameObject& canvas) {
    GameObject* popUp = nullptr;
    GameObject* page = levelEndPage(canvas, "LevelCompleteSample", "LEVEL COMPLETE", popUp);
    auto* lc = page->AddComponent<LevelCompleteSample>();
    lc->PopUp = popUp;
    lc->CoinsTxt = UiPieces::text(*popUp, "CoinsTxt", "", {0.5f, 0.5f}, {0, 40}, {560, 60}, 40, TextAnchor::MiddleCenter,
                                  Color(1.0f, 0.82f, 0.3f, 1));
    KitDemo::button(*popUp, *page, "WatchVideoDoubleReward", "DOUBLE BY VIDEO", {0.5f, 0.5f}, {0, -50}, {300, 64});
    // The three buttons are 180 wide and 200 apart, so 20 stays free between neighbours and the
    // row takes 580 of the panel's 640.
    KitDemo::button(*popUp, *page, "NextBtnClick", "NEXT", {0.5f, 0}, {-200, 40}, {180, 64});
    KitDemo::button(*popUp, *page, "RetryBtnClick", "RETRY", {0.5f, 0}, {0, 40}, {180, 64});
    KitDemo::button(*popUp, *page, "Close", "MENU", {0.5f, 0}, {200, 40}, {180, 64});
}

void buildLevelFail(GameObject& canvas) {
    GameObject* popUp = nullptr;
    GameObject* page = levelEndPage(canvas, "LevelFailSample", "LEVEL FAILED", popUp);
    page->AddComponent<LevelFailSample>()->PopUp = popUp;
    KitDemo::button(*popUp, *page, "RetryBtnClick", "RETRY", {0.5f, 0}, {-110, 60}, {200, 64});
    KitDemo::button(*popUp, *page, "Close", "MENU", {0.5f, 0}, {110, 60}, {200, 64});
}

}  // namespace

// "InGameSample": the demo level, ended by a button for a win or a loss.
void buildInGameSampleScene(Scene&) {
    GameObject* canvas = KitDemo::canvas("InGameSample", "KIT DEMO: LEVEL");
    auto* level = canvas->AddComponent<InGameSample>();
    level->LvlNo = UiPieces::text(*canvas, "LvlNo", "", {0.5f, 0.5f}, {0, 140}, {600, 90}, 64, TextAnchor::MiddleCenter, kUiBone);
    // The empty Arg is there only to reach the last parameter, the object's name.
    level->LCBtn = KitDemo::button(*canvas, *canvas, "LCClick", "LEVEL COMPLETE", {0.5f, 0.5f}, {-180, -40}, {300, 90}, {}, "LCBtn");
    level->LFBtn = KitDemo::button(*canvas, *canvas, "LFClick", "LEVEL FAILED", {0.5f, 0.5f}, {180, -40}, {300, 90}, {}, "LFBtn");
    // Built after the level's buttons, so the pages come later among the canvas's children than
    // what they have to cover.
    buildLevelComplete(*canvas);
    buildLevelFail(*canvas);
    canvas->SetActive(true);
}

}  // namespace gw::content
