/*
 * Assembles the menu as one canvas of mostly hidden pages, served by controllers that share a
 * single object. Each page builder creates its elements and stores references to them in the
 * controllers' fields, while its buttons name a handler and the object that should receive it. The
 * controllers stay switched off until the pages, the showroom and the price tables are in place.
 * Press effects are added after the pages, because they are found by searching the finished
 * canvas. A small loading strip lives on a canvas of its own and is reused when the menu is built
 * again.
 */
#include "content/scenes/MenuScene.h"

#include <string>

#include "content/LevelTable.h"
#include "content/SoundsAsset.h"
#include "content/kit/Icons.h"
#include "content/kit/Showroom.h"
#include "content/scenes/HudControls.h"
#include "content/scenes/KitCrossPromoPages.h"
#include "content/scenes/KitSocialPages.h"
#include "content/scenes/UiPieces.h"
#include "engine/core/Core.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Slider.h"
#include "engine/ui/SpriteFactory.h"
#include "engine/ui/Text.h"
#include "game/ads/BannerPlacement.h"
#include "game/ads/FirebaseController.h"
#include "game/core/StaticVariables.h"
#include "game/menus/LevelLoadingBar.h"
#include "game/menus/LevelSelectionHandler.h"
#include "game/menus/MenuHandler.h"
#include "game/menus/QualitySettings.h"
#include "game/menus/UpgradeManager.h"
#include "game/uianim/ButtonAnimation.h"
#include "game/uianim/ButtonClickEffect.h"
#include "game/uianim/ButtonHighLightScript.h"
#include "game/uianim/FadeEffectHandler.h"
#include "game/uianim/FadeInOut.h"
#include "game/uianim/FillBarController.h"
#include "game/uianim/HideWithScene.h"
#include "game/uianim/ImageFillControllernew.h"
#include "game/uianim/LoopScaleTweenAnim.h"
#include "game/uianim/MoveTweenAnim.h"
#include "game/uianim/PageAnimHandler.h"
#include "game/uianim/ScaleTweenAnim.h"
#include "game/uianim/TweenHandler.h"
#include "game/uianim/UIButtonClickAnimation.h"
#include "game/uianim/UpdateCoinCount.h"

namespace gw::content {
namespace {

// The gameplay pages' palette: soot panels, blood-red buttons, bone captions.
constexpr Color kBlood = kUiBlood;
constexpr Color kBone = kUiBone;
const Color kPage{0.04f, 0.04f, 0.05f, 0.88f};
constexpr Color kDim = kUiDim;
const Color kGold{1.f, 0.8f, 0.3f, 1};

constexpr glm::vec2 kCentre{0.5f, 0.5f};
// The card's place and the scrolled row's width are both worked out from these two, so a change
// here keeps them in step.
constexpr float kLevelCardWidth = 200, kLevelCardGap = 30;

// The look of each environment's level cards.
struct PlaceLook {
    const char* caption;
    Color tone;
};

// Goes by the scene the level maps to, not by ranges of level numbers, so a changed mapping needs
// no edit here. A scene name other than the two tested falls through to the school look.
PlaceLook placeLook(int level) {
    const std::string scene = StaticVariables::SceneForLevel(level);
    if (scene == "Haunted Ship") return {"SHIP", Color(0.12f, 0.3f, 0.34f, 1)};
    if (scene == "Haunted Train Station") return {"STATION", Color(0.3f, 0.18f, 0.36f, 1)};
    return {"SCHOOL", Color(0.42f, 0.28f, 0.1f, 1)};
}

// An element that comes in with its page (and goes out with it).
TweenHandler* tweenIn(GameObject& element, TweenHandler::e_EffectType effect, TweenHandler::e_SlideFrom from = TweenHandler::e_SlideFrom::None,
                      float delay = 0) {
    auto* t = element.AddComponent<TweenHandler>();
    t->m_EffectType = effect;
    t->m_SlideFrom = from;
    t->mf_Delay = delay;
    // Only the scale effect gets this curve, which runs a little past the full size and settles
    // back; slides and fades keep the handler's own default.
    if (effect == TweenHandler::e_EffectType::Scale) t->effectType = EaseType::easeOutBack;
    return t;
}

// Leaves the page switched off. The caller has to add it to mg_UIObjs or mg_Upgrade, the lists
// through which the menu holds its pages. Push order is list order, so the order of the builder
// calls decides each page's index: main before settings, guns before characters.
GameObject* page(GameObject& canvas, const std::string& name, Color shade = Color::clear()) {
    GameObject* p = UiPieces::fill(canvas, name, shade);
    p->AddComponent<PageAnimHandler>();
    p->SetActive(false);
    return p;
}

Image* icon(GameObject& parent, const std::string& name, Icons::Kind kind, glm::vec2 anchor, glm::vec2 position, float size) {
    Image* img = UiPieces::picture(parent, name, anchor, position, {size, size}, Icons::icon(kind));
    // Icons lie on top of buttons; as raycast targets they would take the press meant for the
    // button beneath.
    img->raycastTarget = false;
    return img;
}

Text* title(GameObject& parent, const std::string& caption) {
    Text* t = UiPieces::text(parent, "Title", caption, {0.5f, 1}, {0, -46}, {900, 70}, 48, TextAnchor::MiddleCenter, kBone);
    return t;
}

// The label pair of a sound switch: the one for the stored status shows.
void soundLabels(Button& button, Ref<GameObject>& on, Ref<GameObject>& off, const std::string& onName, const std::string& offName) {
    GameObject& b = *button.gameObject();
    // The cast is unchecked and relies on the button having a RectTransform, as UI elements do.
    // Both labels take the button's full size, shifted 14 to the right to leave room for the icon.
    const glm::vec2 size = static_cast<RectTransform&>(b.transform()).sizeDelta;
    on = UiPieces::text(b, onName, "SOUND ON", kCentre, {14, 0}, size, 24)->gameObject();
    off = UiPieces::text(b, offName, "SOUND OFF", kCentre, {14, 0}, size, 24, TextAnchor::MiddleCenter, kDim)->gameObject();
    // Each icon is a child of its own label, so switching one label off takes its icon along and
    // the pair can't get out of step.
    icon(*on.get(), "Icon", Icons::Kind::SoundOn, {0, 0.5f}, {10, 0}, 40);
    icon(*off.get(), "Icon", Icons::Kind::SoundOff, {0, 0.5f}, {10, 0}, 40);
}

// A stat row of the gun page: a label, a bar that follows the figure, the figure.
Text* statRow(GameObject& parent, const std::string& label, const std::string& field, float y) {
    UiPieces::text(parent, "Label_" + field, label, {0, 1}, {24, y}, {200, 34}, 22, TextAnchor::MiddleLeft, kDim);
    Image* back = UiPieces::picture(parent, field + "Bar", {0, 1}, {24, y - 34}, {270, 16}, Icons::barBackground());
    back->type = Image::Type::Sliced;
    // The fill is 264 by 10 inside a 270 by 16 back, which leaves an even edge of 3 on all sides.
    Image* fill = UiPieces::picture(*back->gameObject(), "Fill", kCentre, {0, 0}, {264, 10}, Icons::barFill(), kBlood);
    fill->type = Image::Type::Filled;
    fill->fillMethod = Image::FillMethod::Horizontal;
    // Empty until a figure arrives, matching the "0%" the text starts with.
    fill->fillAmount(0);
    fill->raycastTarget = false;
    Text* figure = UiPieces::text(parent, field, "0%", {0, 1}, {304, y - 26}, {80, 34}, 22, TextAnchor::MiddleRight, kBone);
    auto* bar = back->gameObject()->AddComponent<FillBarController>();
    // The bar component gets both the fill and the text, while the caller gets only the text.
    // Whoever writes the figure therefore needs no reference to the bar.
    bar->fillImage = fill;
    bar->fillAmountText = figure;
    return figure;
}

// The price line under an item: coin or video icon, the watch caption and the figure.
struct PriceLine {
    // References only: the objects belong to the price plate, and the page builders copy these
    // into the gun or character fields of UpgradeManager.
    Ref<GameObject> coin, video, watch;
    Ref<Text> figure;
};

PriceLine priceLine(GameObject& buyButton, const std::string& suffix, const std::string& figureName) {
    // On the buy button, so an owned item shows neither.
    PriceLine p;
    GameObject* plate = UiPieces::panel(buyButton, "Price", {0.5f, 1}, {0, 66}, {260, 56}, kPage);
    // With the pivot on the top edge, the plate hangs down from 66 above the button's top; being
    // 56 high, it ends 10 above the button.
    static_cast<RectTransform&>(plate->transform()).pivot = {0.5f, 1};
    // Coin and video icons share one spot because they are alternatives. Both are built here, and
    // the choice between them is left to the holder of the references.
    p.coin = icon(*plate, "_gCoin" + suffix, Icons::Kind::Coin, {0, 0.5f}, {14, 0}, 40)->gameObject();
    p.video = icon(*plate, "_gVideo" + suffix, Icons::Kind::Video, {0, 0.5f}, {14, 0}, 40)->gameObject();
    p.watch = UiPieces::text(*plate, "gWatchTxt" + suffix, "WATCH", {0, 0.5f}, {62, 0}, {100, 40}, 22, TextAnchor::MiddleLeft, kDim)
                  ->gameObject();
    p.figure = UiPieces::text(*plate, figureName, "0", {1, 0.5f}, {-18, 0}, {150, 44}, 30, TextAnchor::MiddleRight, kGold);
    return p;
}

void buildMainPage(GameObject& canvas, MenuHandler& menu) {
    GameObject* p = page(canvas, "MainPage");
    Image* banner = UiPieces::picture(*p, "Banner", {0.5f, 1}, {0, -60}, {700, 130}, Icons::titleBanner("GRAVEWAKE", kBlood));
    banner->raycastTarget = false;
    tweenIn(*banner->gameObject(), TweenHandler::e_EffectType::Slide, TweenHandler::e_SlideFrom::Up);
    Text* tagline = UiPieces::text(*p, "Tagline", "THE DEAD DON'T STAY BURIED", {0.5f, 1}, {0, -200}, {700, 40}, 24,
                                   TextAnchor::MiddleCenter, kDim);
    tweenIn(*tagline->gameObject(), TweenHandler::e_EffectType::AlphaFade)->mb_IsText = true;

    GameObject& target = *menu.gameObject();
    // The buttons of this page pass the same handler name, so the object name is what sets one
    // apart from another. Btn_Sound, Btn_Privacy and Btn_MG appear again on the settings page
    // under the same names; rename them in both places.
    Button* play = UiPieces::namedButton(*p, target, "OnBtnClick", "Btn_Play", "PLAY", kCentre, {0, -40}, {340, 110});
    UiPieces::caption(*play)->fontSize = 52;
    tweenIn(*play->gameObject(), TweenHandler::e_EffectType::Scale, TweenHandler::e_SlideFrom::None, 0.15f);
    // The caption breathes, so the one thing to press is plain.
    auto* breathe = UiPieces::caption(*play)->gameObject()->AddComponent<LoopScaleTweenAnim>();
    // The loop runs on the caption, not on the button, whose own scale belongs to the entrance
    // tween. Its delay of 0.6 also starts it well after that tween's 0.15.
    breathe->_delay = 0.6f;

    const struct {
        const char* name;
        const char* caption;
        // Measured from the bottom centre. Steps of 230 between buttons 210 wide leave gaps of 20,
        // and the four values are symmetrical about zero.
        float x;
    } row[] = {{"Btn_Settings", "SETTINGS", -345}, {"Btn_Sound", "", -115}, {"Btn_Privacy", "PRIVACY", 115}, {"Btn_MG", "MORE GAMES", 345}};
    for (const auto& b : row) {
        Button* button = UiPieces::namedButton(*p, target, "OnBtnClick", b.name, b.caption, {0.5f, 0}, {b.x, 70}, {210, 70});
        tweenIn(*button->gameObject(), TweenHandler::e_EffectType::Slide, TweenHandler::e_SlideFrom::Down, 0.05f);
        // Comparing through std::string compares the text; two plain char pointers would compare
        // addresses. This entry's caption is empty in the table because the two labels added here
        // supply the words.
        if (std::string(b.name) == "Btn_Sound") soundLabels(*button, menu.Text_SoundOn, menu.Text_SoundOff, "Text_SoundOn", "Text_SoundOff");
    }
    buildOtherGameTile(*p);
    tweenIn(*buildRateButton(*p, {0, 1}, {30, -30})->gameObject(), TweenHandler::e_EffectType::Slide, TweenHandler::e_SlideFrom::Left);
    menu.mg_UIObjs.push_back(p);
}

void buildSettingsPage(GameObject& canvas, MenuHandler& menu) {
    GameObject* p = page(canvas, "SettingsPage", Color(0, 0, 0, 0.45f));
    constexpr float kHeight = 640;
    GameObject* box = UiPieces::panel(*p, "Panel", kCentre, {0, 0}, {640, kHeight}, kPage);
    tweenIn(*box, TweenHandler::e_EffectType::Scale);
    title(*box, "SETTINGS");
    GameObject& target = *menu.gameObject();
    UiPieces::text(*box, "Label_Sound", "SOUND", {0.5f, 1}, {-150, -140}, {200, 40}, 26, TextAnchor::MiddleLeft, kDim);
    Button* sound = UiPieces::namedButton(*box, target, "OnBtnClick", "Btn_Sound", "", {0.5f, 1}, {110, -140}, {230, 64});
    // A second pair of labels with fields of its own: the main page has its pair too, and a change
    // of the sound status has to reach both.
    soundLabels(*sound, menu.Text_SettingsSoundOn, menu.Text_SettingsSoundOff, "Text_SettingsSoundOn", "Text_SettingsSoundOff");
    UiPieces::text(*box, "Label_Aim", "AIM SENSITIVITY", {0.5f, 1}, {-150, -220}, {240, 40}, 26, TextAnchor::MiddleLeft, kDim);
    // The label is placed 220 below the panel's top. Taking that and 9 more from the height
    // restates it as a distance from the bottom, 640 - 220 - 9 = 411, so a change of kHeight keeps
    // the slider on its row.
    menu._sensitivitySlider = buildSensitivitySlider(*box, target, "SetAimSensitivity", {110, kHeight - 220 - 9});
    // The row's own label says what the slider's short one would.
    if (Transform* shortLabel = box->transform().Find("Label_Sensitivity")) shortLabel->gameObject()->SetActive(false);
    auto* graphics = box->AddComponent<QualitySettings>();
    // These two buttons call the panel itself, where QualitySettings was just added, and not the
    // menu's object. Their captions are handed over so that component can rewrite them as the
    // setting changes.
    graphics->QualityTxt = UiPieces::caption(*UiPieces::button(*box, *box, "CycleQuality", "QUALITY: AUTO", {0.5f, 1}, {-150, -290}, {270, 60}));
    graphics->FrameCapTxt = UiPieces::caption(*UiPieces::button(*box, *box, "ToggleFrameCap", "60 FPS", {0.5f, 1}, {150, -290}, {270, 60}));
    buildSocialPanel(*box, {0.5f, 1}, {0, -376});
    UiPieces::namedButton(*box, target, "OnBtnClick", "Btn_Privacy", "PRIVACY POLICY", {0.5f, 0}, {-150, 112}, {270, 64});
    UiPieces::namedButton(*box, target, "OnBtnClick", "Btn_MG", "MORE GAMES", {0.5f, 0}, {150, 112}, {270, 64});
    UiPieces::namedButton(*box, target, "OnBtnClick", "Btn_SetBack", "BACK", {0.5f, 0}, {0, 36}, {240, 64});
    // Added after the main page, so it takes the second place in the list.
    menu.mg_UIObjs.push_back(p);
}

// One card of the level row: its place's picture, the number, the caption,
// the overlay Check_Locks recolours, the lock and the "next" marker.
void levelCard(GameObject& content, LevelSelectionHandler& levels, int level) {
    const PlaceLook look = placeLook(level);
    // Gives the card's centre: 130 for level 1, 360 for level 2, and 230 more for each level after
    // that. Levels count from one, so a level of 0 would land left of the row.
    const float x = kLevelCardGap + (level - 1) * (kLevelCardWidth + kLevelCardGap) + kLevelCardWidth / 2;
    Button* card = UiPieces::argButton(content, *levels.gameObject(), "Select_Level", Arg(level), "Btn_Level_" + std::to_string(level), "",
                                       {0, 0.5f}, {x, 0}, {kLevelCardWidth, 250});
    GameObject& c = *card->gameObject();
    // Moves the pivot to the middle, which is what x was worked out for; it also lets a scale
    // animation shrink the card about its centre rather than towards one side.
    static_cast<RectTransform&>(c.transform()).pivot = kCentre;
    c.AddComponent<UIButtonClickAnimation>();  // a card settles back slower than a button
    c.GetComponent<Image>()->color = look.tone;
    // This list and the locks, overlays, markers and cards below each gain one entry per call.
    // Level n is at index n - 1 in all five, provided the cards are built in ascending order and
    // no entry is skipped.
    levels.mlist_LevelNum.push_back(
        UiPieces::text(c, "Caption", "LEVEL", {0.5f, 1}, {0, -34}, {180, 36}, 24, TextAnchor::MiddleCenter, kDim));
    UiPieces::text(c, "Number", std::to_string(level), kCentre, {0, 14}, {180, 110}, 84, TextAnchor::MiddleCenter, kBone);
    UiPieces::text(c, "Place", look.caption, {0.5f, 0}, {0, 28}, {180, 30}, 20, TextAnchor::MiddleCenter, kDim);
    // Locked as built: a dark veil with a padlock over the card, and a dim
    // frame; an open card loses both, the furthest one's frame turns white.
    GameObject* lock = UiPieces::fill(c, "Lock", Color(0, 0, 0, 0.62f));
    // The veil covers the whole card, so it must let presses through to the card's button.
    lock->GetComponent<Image>()->raycastTarget = false;
    icon(*lock, "Padlock", Icons::Kind::Lock, kCentre, {0, -40}, 64);
    levels._gLocks.push_back(lock);
    Image* overlay = UiPieces::picture(c, "Overlay", kCentre, {0, 0}, {kLevelCardWidth, 250},
                                       SpriteFactory::roundedRect(64, 64, 14, Color::clear(), 5, Color::white()),
                                       Color(0.08f, 0.08f, 0.09f, 0.9f));
    // The sprite has a white edge and a clear middle, so the tint colours only the frame. Slicing
    // stretches the 64 by 64 sprite to 200 by 250 without distorting its rounded corners.
    overlay->type = Image::Type::Sliced;
    overlay->raycastTarget = false;
    levels.mlist_LvlImages.push_back(overlay);
    GameObject* marker = UiPieces::panel(c, "Marker", {0.5f, 0}, {0, -6}, {150, 40}, kBlood);
    UiPieces::text(*marker, "Caption", "NEXT FIGHT", kCentre, {0, 0}, {150, 40}, 20);
    // Hidden on all cards at first; the handler holds the markers and can show the one it needs.
    marker->SetActive(false);
    levels._gLvlTargets.push_back(marker);
    levels.mlist_Levels.push_back(&c);
}

// Made without page(), so it has no PageAnimHandler and joins neither page list; the caller keeps
// it in mg_LvlSel instead. The cards call the handler on this page, while the back button calls
// the menu.
GameObject* buildLevelSelection(GameObject& canvas, MenuHandler& menu) {
    GameObject* p = UiPieces::fill(canvas, "LevelSelection", Color(0, 0, 0, 0.35f));
    auto* levels = p->AddComponent<LevelSelectionHandler>();
    Text* heading = title(*p, "SELECT LEVEL");
    heading->gameObject()->AddComponent<MoveTweenAnim>()->defaultValue = 200;

    GameObject* view = UiPieces::panel(*p, "LevelScroll", kCentre, {0, 10}, {1180, 300}, Color(0.02f, 0.02f, 0.03f, 0.6f));
    // The row is usually wider than the view; the mask hides the cards that lie outside it.
    view->AddComponent<Mask>();
    RectTransform* content = RectTransform::Create("_content", view);
    // Anchor and pivot on the left edge make the row grow to the right, with level 1 at the start
    // when the offset is zero.
    content->anchorMin = content->anchorMax = content->pivot = {0, 0.5f};
    // One gap before the first card and one after each card: two levels would need 30 + 2 * 230 =
    // 490, which leaves the same margin of 30 at both ends.
    content->sizeDelta = {kLevelCardGap + StaticVariables::_iTotalLevels * (kLevelCardWidth + kLevelCardGap), 300};
    for (int level = 1; level <= StaticVariables::_iTotalLevels; ++level) levelCard(*content->gameObject(), *levels, level);
    levels->_content = content;

    Image* track = UiPieces::picture(*p, "_horzBar", kCentre, {0, -170}, {900, 18}, Icons::barBackground());
    track->type = Image::Type::Sliced;
    Image* handle = UiPieces::picture(*track->gameObject(), "Handle", {0, 0.5f}, {0, 0}, {120, 14}, Icons::barFill(), kBlood);
    auto* bar = track->gameObject()->AddComponent<Scrollbar>();
    bar->handleRect = static_cast<RectTransform*>(&handle->transform());
    levels->_horzBar = bar;
    auto* scroll = view->AddComponent<ScrollRect>();
    scroll->content = content;
    // The row is a single line, so dragging moves it sideways only, together with the bar below.
    scroll->vertical = false;
    scroll->horizontalScrollbar = bar;

    UiPieces::namedButton(*p, *menu.gameObject(), "OnBtnClick", "Btn_LSBack", "BACK", {0, 0}, {30, 30}, {200, 64});
    p->SetActive(false);
    return p;
}

// The buttons both upgrade pages share: back, previous, next, buy and select.
struct ShelfButtons {
    Ref<GameObject> prev, next, buy;
};

// The item is joined to the button names, so "Gun" gives Btn_PrevGun, Btn_NextGun, Btn_BuyGun and
// Btn_SelectGun. The close button's name doesn't follow that pattern and is passed whole. Only
// prev, next and buy are returned; back and select are not kept.
ShelfButtons shelfButtons(GameObject& p, UpgradeManager& upgrades, const std::string& item, const std::string& close,
                          const std::string& selectCaption) {
    GameObject& target = *upgrades.gameObject();
    ShelfButtons b;
    UiPieces::namedButton(p, target, "OnBtnClick", close, "BACK", {0, 1}, {30, -30}, {180, 64});
    // An x of 470 clears the details card, which is placed at 30 and is 410 wide.
    b.prev = UiPieces::namedButton(p, target, "OnBtnClick", "Btn_Prev" + item, "<", {0, 0.5f}, {470, 0}, {80, 110})->gameObject();
    b.next = UiPieces::namedButton(p, target, "OnBtnClick", "Btn_Next" + item, ">", {1, 0.5f}, {-30, 0}, {80, 110})->gameObject();
    for (GameObject* arrow : {b.prev.get(), b.next.get()}) {
        arrow->transform().Find("Caption")->gameObject()->GetComponent<Text>()->fontSize = 60;
        // pressFeedback looks for this component and leaves the arrows alone, so they don't get
        // two press animations at once.
        arrow->AddComponent<ButtonAnimation>();  // a squash, for a browse
    }
    Button* buy = UiPieces::namedButton(p, target, "OnBtnClick", "Btn_Buy" + item, "UNLOCK", {0.5f, 0}, {-150, 60}, {260, 76});
    // Not one of the components pressFeedback checks for, so the buy button still gets the common
    // click effect as well.
    buy->gameObject()->AddComponent<ButtonHighLightScript>();
    b.buy = buy->gameObject();
    UiPieces::namedButton(p, target, "OnBtnClick", "Btn_Select" + item, selectCaption, {0.5f, 0}, {150, 60}, {260, 76});
    // The arrows come and go as the row's ends are reached; each grows in as it appears.
    for (GameObject* arrow : {b.prev.get(), b.next.get()}) arrow->AddComponent<ScaleTweenAnim>()->AnimTime = 0.3f;
    return b;
}

void buildGunPage(GameObject& canvas, MenuHandler& menu, UpgradeManager& upgrades) {
    GameObject* p = page(canvas, "GunPage");
    title(*p, "CHOOSE YOUR GUN");
    GameObject* card = UiPieces::panel(*p, "GunDetails", {0, 0.5f}, {30, 40}, {410, 330}, kPage);
    tweenIn(*card, TweenHandler::e_EffectType::Slide, TweenHandler::e_SlideFrom::Left);
    upgrades.Text_GunName = UiPieces::text(*card, "Text_GunName", "", {0.5f, 1}, {0, -36}, {380, 50}, 34, TextAnchor::MiddleCenter, kBone);
    upgrades.AccuracyTxt = statRow(*card, "ACCURACY", "AccuracyTxt", -84);
    upgrades.DamageTxt = statRow(*card, "DAMAGE", "DamageTxt", -160);
    upgrades.ReloadSpeedTxt = statRow(*card, "RELOAD SPEED", "ReloadSpeedTxt", -236);

    // Has to come before the price line, which is built as a child of the buy button returned
    // here.
    const ShelfButtons b = shelfButtons(*p, upgrades, "Gun", "Btn_CloseGunSel", "SELECT");
    const PriceLine price = priceLine(*b.buy.get(), "Gun", "Text_GunCost");
    upgrades._gCoinGun = price.coin;
    upgrades._gVideoGun = price.video;
    upgrades.gWatchTxtGun = price.watch;
    upgrades.Text_GunCost = price.figure;
    upgrades.mg_BtnPrevGun = b.prev;
    upgrades.mg_BtnNextGun = b.next;
    upgrades.mg_BtnBuyGun = b.buy;
    // True opens the supplies box; its close button sends false to the same handler.
    Button* supplies = UiPieces::argButton(*p, *upgrades.gameObject(), "Call_Consumables", Arg(true), "Btn_Consumables", "SUPPLIES",
                                           {1, 1}, {-30, -110}, {200, 64});
    icon(*supplies->gameObject(), "Icon", Icons::Kind::Grenade, {0, 0.5f}, {8, 0}, 40);
    p->AddComponent<HideBanner>();
    menu.mg_Upgrade.push_back(p);
}

void buildCharacterPage(GameObject& canvas, MenuHandler& menu, UpgradeManager& upgrades) {
    GameObject* p = page(canvas, "CharacterPage");
    title(*p, "CHOOSE YOUR FIGHTER");
    GameObject* card = UiPieces::panel(*p, "CharacterDetails", {0, 0.5f}, {30, 40}, {410, 150}, kPage);
    tweenIn(*card, TweenHandler::e_EffectType::Slide, TweenHandler::e_SlideFrom::Left);
    upgrades.Text_CharacterName =
        UiPieces::text(*card, "Text_CharacterName", "", kCentre, {0, 0}, {380, 60}, 36, TextAnchor::MiddleCenter, kBone);
    // On this page the select button reads PLAY, though its name still follows the pattern,
    // Btn_SelectChar.
    const ShelfButtons b = shelfButtons(*p, upgrades, "Char", "Btn_CloseCharSel", "PLAY");
    const PriceLine price = priceLine(*b.buy.get(), "Char", "Text_CharacterCost");
    upgrades._gCoinChar = price.coin;
    upgrades._gVideoChar = price.video;
    upgrades.gWatchTxtChar = price.watch;
    upgrades.Text_CharacterCost = price.figure;
    upgrades.mg_BtnPrevChar = b.prev;
    upgrades.mg_BtnNextChar = b.next;
    upgrades.mg_BtnBuyCharacter = b.buy;
    p->AddComponent<HideBanner>();
    menu.mg_Upgrade.push_back(p);
}

// One consumable for sale: its picture, name, count and the buy button with its price.
Ref<Text> supply(GameObject& box, UpgradeManager& upgrades, Icons::Kind kind, const std::string& label, const std::string& countField,
                 const std::string& buyName, int price, float x) {
    icon(box, label + "Icon", kind, {0.5f, 0.5f}, {x, 60}, 96);
    UiPieces::text(box, "Label_" + countField, label, kCentre, {x, -10}, {240, 36}, 24, TextAnchor::MiddleCenter, kDim);
    // The count stands up and to the right of the icon: for x -160 it is centred on -90, at height
    // 90.
    Text* count = UiPieces::text(box, countField, "", kCentre, {x + 70, 90}, {90, 40}, 30, TextAnchor::MiddleLeft, kBone);
    // The price serves only as the caption here. The caller passes UpgradeManager's own constants,
    // so no second copy of the figures has to be kept up to date.
    Button* buy = UiPieces::namedButton(box, *upgrades.gameObject(), "OnBtnClick", buyName, std::to_string(price), kCentre, {x, -70},
                                        {200, 64});
    icon(*buy->gameObject(), "Coin", Icons::Kind::Coin, {0, 0.5f}, {10, 0}, 36);
    return count;
}

GameObject* buildConsumables(GameObject& canvas, UpgradeManager& upgrades) {
    GameObject* p = UiPieces::fill(canvas, "Consumables", Color(0, 0, 0, 0.7f));
    auto* veil = p->AddComponent<FadeEffectHandler>();
    // Equal to the alpha the veil is filled with above; change the two together, or the fade ends
    // at a different darkness from the one built.
    veil->fadeAmount = 0.7f;
    veil->fadeTime = 0.2f;
    GameObject* box = UiPieces::panel(*p, "Panel", kCentre, {0, 0}, {660, 420}, Color(0.06f, 0.05f, 0.06f, 0.97f));
    box->AddComponent<ScaleTweenAnim>()->AnimTime = 0.35f;
    title(*box, "SUPPLIES");
    upgrades.Text_GrenadeCount = supply(*box, upgrades, Icons::Kind::Grenade, "GRENADES", "Text_GrenadeCount", "Btn_BuyGrenades",
                                        UpgradeManager::kGrenadePrice, -160);
    upgrades.Text_TimeBombCount = supply(*box, upgrades, Icons::Kind::Bomb, "TIME BOMBS", "Text_TimeBombCount", "Btn_BuyTimeBomb",
                                         UpgradeManager::kTimeBombPrice, 160);
    UiPieces::argButton(*box, *upgrades.gameObject(), "Call_Consumables", Arg(false), "Btn_CloseConsumables", "CLOSE", {0.5f, 0},
                        {0, 40}, {220, 64});
    p->SetActive(false);
    return p;
}

void buildCoinCounter(GameObject& canvas) {
    // Placed on the canvas and not on a page, so turning from one page to another doesn't switch
    // it off.
    GameObject* plate = UiPieces::panel(canvas, "CoinCounter", {1, 1}, {-30, -30}, {230, 62}, kPage);
    icon(*plate, "Coin", Icons::Kind::Coin, {0, 0.5f}, {12, 0}, 44);
    auto* counter = plate->AddComponent<UpdateCoinCount>();
    counter->_CoinText = UiPieces::text(*plate, "Text_Coins", "0", {1, 0.5f}, {-16, 0}, {160, 46}, 32, TextAnchor::MiddleRight, kGold);
}

GameObject* buildFade(GameObject& canvas) {
    GameObject* go = UiPieces::fill(canvas, "FadeInOut", Color(0, 0, 0, 1));
    auto* img = go->GetComponent<Image>();
    // Built opaque, then made fully transparent, so the menu isn't black at the start. The object
    // stays active and covers the canvas, which is why it must not take presses.
    img->color.a = 0;
    img->raycastTarget = false;
    go->AddComponent<FadeInOut>()->FadeImage = img;
    return go;
}

GameObject* buildLoading(GameObject& canvas) {
    GameObject* p = UiPieces::fill(canvas, "Loading", Color(0.02f, 0.015f, 0.02f, 1));
    Image* banner = UiPieces::picture(*p, "Banner", kCentre, {0, 150}, {600, 112}, Icons::titleBanner("GRAVEWAKE", kBlood));
    banner->raycastTarget = false;
    UiPieces::text(*p, "Text_Loading", "LOADING...", kCentre, {0, -10}, {600, 60}, 40, TextAnchor::MiddleCenter, kBone);
    Image* fill = UiPieces::loadingBar(*p, kCentre, {0, -90}, {640, 26}, kBlood);
    // The component sits on the screen it fills, which is left switched off below. UpgradeManager
    // keeps the screen in its Loading field.
    auto* bar = p->AddComponent<LevelLoadingBar>();
    bar->fillImage = fill;
    bar->percentText = UiPieces::text(*p, "Text_LoadingPercent", "0%", kCentre, {0, -130}, {200, 40}, 26, TextAnchor::MiddleCenter, kDim);
    UiPieces::text(*p, "Text_Tip", "Aim for the head: one shot puts a walker down for good.", kCentre, {0, -250}, {1000, 40}, 24,
                   TextAnchor::MiddleCenter, kDim);
    p->SetActive(false);
    return p;
}

// Every button answers a press with a dip and a bounce back.
void pressFeedback(GameObject& canvas) {
    // The true includes inactive objects. Most pages are switched off at this point, and without
    // it their buttons would be missed.
    for (Button* b : canvas.GetComponentsInChildren<Button>(true)) {
        GameObject& go = *b->gameObject();
        // Buttons that already have a press animation keep it, so two effects never work on the
        // same button's scale.
        if (!go.GetComponent<ButtonAnimation>() && !go.GetComponent<UIButtonClickAnimation>()) go.AddComponent<ButtonClickEffect>();
    }
}

// The lists are parallel: entry i in each gun list describes one gun, and the same holds for the
// characters. Rows are only appended, so a second call on the same manager would double them.
void fillTables(UpgradeManager& upgrades, const LevelTable& table) {
    for (const GunRow& g : table.guns) {
        upgrades.ms_GunNames.push_back(g.name);
        upgrades.mi_GunCost.push_back(g.price);
        upgrades.WatchVideoCount_Gun.push_back(g.videos);
        upgrades.AccuracyValues.push_back(g.accuracy);
        upgrades.DamageValues.push_back(g.damage);
        upgrades.ReloadSpeedValue.push_back(g.reloadSpeed);
    }
    for (const CharacterRow& c : table.characters) {
        upgrades.ms_CharacterNames.push_back(c.name);
        upgrades.mi_CharacterCost.push_back(c.price);
        upgrades.WatchVideoCount_Char.push_back(c.videos);
    }
}

// A slim bar at the bottom edge as the menu opens; once full, the banner
// takes its place. It outlives the scene, so a return to the menu runs the
// same one again.
void showMenuBar(GameObject& menu) {
    // Empty on the first call. Later calls that still find the strip switch it on again and return
    // before anything is built.
    static Ref<GameObject> kept;
    if (GameObject* bar = kept.get()) {
        bar->SetActive(true);
        // Each build of the menu has new controllers, so the link to the kept strip must be made
        // again on them.
        menu.AddComponent<HideWithScene>()->target = bar;
        return;
    }
    GameObject* canvas = UiPieces::canvas("MenuBarCanvas", 10);
    GameObject* strip = UiPieces::panel(*canvas, "MenuLoadingBar", {0.5f, 0}, {0, 30}, {360, 40}, Color(0.03f, 0.02f, 0.03f, 0.75f));
    strip->GetComponent<Image>()->raycastTarget = false;
    Text* caption = UiPieces::text(*strip, "Text_MenuLoading", "WAKING THE DEAD...", kCentre, {0, 8}, {340, 22}, 16, TextAnchor::MiddleCenter, kDim);
    // Neither the strip nor its caption takes presses, so they don't block what lies beneath them
    // at the bottom edge.
    caption->raycastTarget = false;
    strip->AddComponent<ImageFillControllernew>()->fillImage = UiPieces::loadingBar(*strip, kCentre, {0, -9}, {340, 12}, kBlood);
    kept = strip;
    menu.AddComponent<HideWithScene>()->target = strip;
}

}  // namespace

void buildMenuScene(Scene&) {
    const LevelTable& table = LevelTable::get();
    SoundsAsset::ensureManager();
    applyMenuLook();

    // Built switched off, so every controller wakes with its scene references set.
    GameObject* controllers = GameObject::Create("MenuControllers");
    controllers->SetActive(false);
    controllers->AddComponent<FirebaseController>();
    auto* menu = controllers->AddComponent<MenuHandler>();
    auto* upgrades = controllers->AddComponent<UpgradeManager>();

    // The showroom is sized from the same table that fills the names and prices, so gun i on show
    // is gun i in the lists.
    const GunShowroom showroom = buildGunShowroom(int(table.guns.size()));
    for (GameObject* g : showroom.guns) upgrades->mg_Guns.push_back(g);
    for (GameObject* c : showroom.camPoints) upgrades->CamPos.push_back(c);
    upgrades->_gUpgradeCam = showroom.camera;
    // No count is passed here, so the characters on the stage have to match the table's rows in
    // number and order.
    const CharacterStage stage = buildCharacterStage();
    for (GameObject* c : stage.characters) upgrades->mg_Characters.push_back(c);
    upgrades->_gOfcEnvi = stage.envi;
    fillTables(*upgrades, table);

    GameObject* canvas = UiPieces::canvas("Canvas");
    buildMainPage(*canvas, *menu);
    buildSettingsPage(*canvas, *menu);
    menu->mg_LvlSel = buildLevelSelection(*canvas, *menu);
    buildGunPage(*canvas, *menu, *upgrades);
    buildCharacterPage(*canvas, *menu, *upgrades);
    buildCoinCounter(*canvas);
    upgrades->_gConumables = buildConsumables(*canvas, *upgrades);
    buildFade(*canvas);
    upgrades->Loading = buildLoading(*canvas);
    // Must follow every builder that adds buttons to this canvas; one added later would miss the
    // effect.
    pressFeedback(*canvas);
    // Wakes the controllers, so a field they read on waking has to be set above this line.
    controllers->SetActive(true);
    showMenuBar(*controllers);
}

}  // namespace gw::content
