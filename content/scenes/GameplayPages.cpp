/*
 * Builds the pause, level end, revive and loading pages on the gameplay canvas and stores them,
 * with the texts and images that change, in the UIcontrol. Every page starts hidden and covers the
 * whole canvas. Buttons reach the controller through its game object and a handler name given as a
 * string, so renaming a handler there means changing the string here as well, with no help from
 * the compiler.
 */
#include "content/scenes/GameplayPages.h"

#include "content/LevelTable.h"
#include "content/kit/Icons.h"
#include "content/scenes/HudControls.h"
#include "content/scenes/UiPieces.h"
#include "engine/core/Core.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteFactory.h"
#include "engine/ui/Text.h"
#include "game/ads/BannerPlacement.h"
#include "game/hud/UIcontrol.h"

namespace gw::content {
namespace {

const Color kPage{0.04f, 0.04f, 0.05f, 1};
constexpr Color kBlood = kUiBlood;

// A hidden full-canvas page with a 55 % black backdrop, which dims the game behind the panel. The
// caller adds the content and stores the pointer, which is how the controller reaches the page
// while it is inactive.
GameObject* page(GameObject& canvas, const std::string& name) {
    GameObject* p = UiPieces::fill(canvas, name, Color(0, 0, 0, 0.55f));
    p->SetActive(false);
    return p;
}

void buildPause(GameObject& canvas, UIcontrol& display) {
    GameObject* p = page(canvas, "Pauseset");
    GameObject* box = UiPieces::panel(*p, "Panel", {0.5f, 0.5f}, {0, 0}, {520, 480}, kPage);
    UiPieces::text(*box, "Title", "PAUSED", {0.5f, 1}, {0, -30}, {480, 70}, 48, TextAnchor::MiddleCenter, kBlood);
    UiPieces::button(*box, *display.gameObject(), "Hidepauseset", "RESUME", {0.5f, 0.5f}, {0, 40}, {300, 72});
    UiPieces::button(*box, *display.gameObject(), "OnPauseRetry", "RETRY", {0.5f, 0.5f}, {0, -50}, {300, 72});
    UiPieces::button(*box, *display.gameObject(), "OnPauseHome", "HOME", {0.5f, 0.5f}, {0, -140}, {300, 72});
    // The slider reports to the controller by handler name, as the buttons do, and is also stored
    // there so its value can be read or set.
    display._slidervalue = buildSensitivitySlider(*box, *display.gameObject(), "CheckSlidervalue", {30, 36});
    p->AddComponent<RectBannerController>();
    display.Pauseset = p;
}

void buildLevelEnd(GameObject& canvas, UIcontrol& display) {
    GameObject* p = page(canvas, "Levelcompleteset");
    // Narrow enough to leave the top-left corner to the medium rectangle.
    GameObject* box = UiPieces::panel(*p, "Panel", {0.5f, 0.5f}, {0, 0}, {680, 560}, kPage);
    // The title picture: a banner that names the result.
    RectTransform* title = RectTransform::Create("Levelstatustitle", box);
    // Anchors and pivot all sit at the top centre, so the offset below hangs the title's top edge
    // 20 under the panel's.
    title->anchorMin = title->anchorMax = title->pivot = {0.5f, 1};
    title->anchoredPosition({0, -20});
    auto* titleImage = title->gameObject()->AddComponent<Image>();
    display.Levelstatustitle = titleImage;
    // Both result banners are made up front, and the image gets neither here; one has to be
    // assigned when the level's result is known.
    display.Levelcompletespr = Icons::titleBanner("LEVEL COMPLETE", Color(0.86f, 0.84f, 0.74f, 1));
    display.Levelfailspr = Icons::titleBanner("LEVEL FAILED", Color(0.92f, 0.16f, 0.1f, 1));
    UiPieces::text(*box, "Label_Kills", "KILLS", {0.5f, 1}, {-140, -150}, {260, 50}, 28, TextAnchor::MiddleLeft);
    UiPieces::text(*box, "Label_Headshots", "HEADSHOTS", {0.5f, 1}, {-140, -205}, {260, 50}, 28, TextAnchor::MiddleLeft);
    UiPieces::text(*box, "Label_Reward", "REWARD", {0.5f, 1}, {-140, -260}, {260, 50}, 28, TextAnchor::MiddleLeft);
    UiPieces::text(*box, "Label_Coins", "COINS", {0.5f, 1}, {-140, -315}, {260, 50}, 28, TextAnchor::MiddleLeft);
    // Each value repeats the y of its label above, from -150 in steps of 55. Move a label and its
    // value together, or the row splits.
    display.Totalkills = UiPieces::text(*box, "Totalkills", "0", {0.5f, 1}, {140, -150}, {220, 50}, 30, TextAnchor::MiddleRight);
    display.Totalheadshots = UiPieces::text(*box, "Totalheadshots", "0", {0.5f, 1}, {140, -205}, {220, 50}, 30, TextAnchor::MiddleRight);
    display.Totalreward = UiPieces::text(*box, "Totalreward", "0", {0.5f, 1}, {140, -260}, {220, 50}, 30, TextAnchor::MiddleRight);
    display.Totalcoinstext = UiPieces::text(*box, "Totalcoinstext", "0", {0.5f, 1}, {140, -315}, {220, 50}, 30, TextAnchor::MiddleRight);
    // This button and SKIP LEVEL below take the same place, left of NEXT, so they overlap if both
    // are active. The controller gets the game objects, not the buttons, so it can switch each one
    // on or off as a whole.
    display.Btn_DoubleRew = UiPieces::button(*box, *display.gameObject(), "Call_2XRew", "2X REWARD", {0.5f, 0}, {-170, 130},
                                            {280, 68}, "Btn_DoubleRew")->gameObject();
    display.Btn_SkipLevel = UiPieces::button(*box, *display.gameObject(), "Call_SkipLevel", "SKIP LEVEL", {0.5f, 0}, {-170, 130},
                                            {280, 68}, "Btn_SkipLevel")->gameObject();
    auto* next = UiPieces::button(*box, *display.gameObject(), "OnLCNext", "NEXT", {0.5f, 0}, {170, 130}, {280, 68});
    display.Nextbuttontext = UiPieces::caption(*next);
    // Renamed from whatever the button builder called it, so the caption can be found under the
    // same name as the controller's field.
    display.Nextbuttontext->gameObject()->name = "Nextbuttontext";
    UiPieces::button(*box, *display.gameObject(), "Gotohomenow", "HOME", {0.5f, 0}, {0, 40}, {280, 68});
    p->AddComponent<RectBannerController>();
    display.Levelcompleteset = p;
}

void buildRevive(GameObject& canvas, UIcontrol& display) {
    GameObject* p = page(canvas, "Resumepageset");
    GameObject* box = UiPieces::panel(*p, "Panel", {0.5f, 0.5f}, {0, 0}, {560, 460}, kPage);
    display.Resumetypetext = UiPieces::text(*box, "Resumetypetext", "GET 50% HEALTH NOW!", {0.5f, 1}, {0, -40}, {520, 60}, 34);
    RectTransform* ring = RectTransform::Create("Resumefillimg", box);
    ring->sizeDelta = {170, 170};
    ring->anchoredPosition({0, 10});
    auto* img = ring->gameObject()->AddComponent<Image>();
    // The sprite is white because the image colour tints it: white times kBlood gives exactly
    // kBlood.
    img->sprite = SpriteFactory::ring(170, 16, Color::white());
    // Filled with Radial360 lets the ring be drawn as a partial arc, set by the image's fill
    // amount.
    img->type = Image::Type::Filled;
    img->fillMethod = Image::FillMethod::Radial360;
    img->color = kBlood;
    display.Resumefillimg = img;
    UiPieces::button(*box, *display.gameObject(), "Watchvideobuttonclicked", "WATCH VIDEO", {0.5f, 0}, {0, 40}, {320, 72});
    display.Resumepageset = p;
}

// Does not use page(), because its backdrop is nearly opaque, 0.96 against 0.55, to cover the
// scene while it loads.
void buildLoading(GameObject& canvas, UIcontrol& display) {
    GameObject* p = UiPieces::fill(canvas, "Loadingset", Color(0, 0, 0, 0.96f));
    UiPieces::text(*p, "Text_Loading", "LOADING...", {0.5f, 0.5f}, {0, 0}, {600, 80}, 44);
    p->SetActive(false);
    display.Loadingset = p;
}

}  // namespace

// Expects a fresh display: rewards are appended, so a second call would double the list. Rewards
// keep the table's level order, so the first entry belongs to the table's first level.
void buildGameplayPages(GameObject& canvas, UIcontrol& display, const LevelTable& table) {
    for (const auto& l : table.levels) display.LevelRewardvalues.push_back(l.reward);
    display.AllLevelTimervalues = table.AllLevelTimervalues();
    buildPause(canvas, display);
    buildLevelEnd(canvas, display);
    buildRevive(canvas, display);
    // Added last, which places the loading overlay after the other three pages among the canvas's
    // children.
    buildLoading(canvas, display);
}

}  // namespace gw::content
