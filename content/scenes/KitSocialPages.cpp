/*
 * Builds the rate page, the share page, the menu's rate button and the follow panel out of
 * UiPieces, then hands the made objects to the components that run them. Each page starts as a
 * veil with a pop-up from one shared helper; its controller joins the veil object before the
 * buttons, which name that object as the target of their operations. The controllers get their
 * references here by plain assignment, so a widget left unassigned stays unknown to them. The
 * follow panel is filled from a table whose order must match three lists of controller fields.
 */
#include "content/scenes/KitSocialPages.h"

#include <string>

#include "content/kit/Icons.h"
#include "content/scenes/UiPieces.h"
#include "engine/core/Core.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/promo_pages/NativeShareHandler.h"
#include "game/promo_pages/RateBtnHandler.h"
#include "game/promo_pages/RatePage.h"
#include "game/promo_pages/SharePage.h"
#include "game/promo_pages/SocialBtnsController.h"
#include "game/uianim/ButtonClickEffect.h"

namespace gw::content {
namespace {

constexpr glm::vec2 kCentre{0.5f, 0.5f};
const Color kVeil{0, 0, 0, 0.6f};
const Color kPopUp{0.14f, 0.11f, 0.12f, 0.98f};
constexpr Color kDim = kUiDim;
const Color kGold{1.f, 0.8f, 0.3f, 1};
const Color kUnlitStar{0.22f, 0.21f, 0.23f, 1};

// The coins each follow promises, by network.
struct Network {
    // Name of the button's object; the caption is passed separately as its own text child.
    const char* button;
    const char* coinsText;
    // Operation the button calls on the panel object, which carries the SocialBtnsController; it
    // must match the name the controller answers to.
    const char* op;
    const char* caption;
    Color tone;
    int coins;
};
// The order is part of the contract: buildSocialPanel pairs row i with entry i of its button, text
// and coin lists. A row added or moved here needs the same change in all three, or the coins land
// on another network.
const Network kNetworks[] = {
    {"FacebookBtn", "FBCoinsTxt", "FacebookBtnClick", "LIKE US ON FACEBOOK", Color(0.23f, 0.35f, 0.6f, 1), 100},
    {"YoutubeBtn", "YoutubeCoinsTxt", "YoutubeBtnClick", "SUBSCRIBE ON YOUTUBE", Color(0.72f, 0.1f, 0.1f, 1), 150},
    {"TwitterBtn", "TwitterCoinsTxt", "TwitterBtnClick", "FOLLOW US ON TWITTER", Color(0.1f, 0.5f, 0.8f, 1), 100},
    {"InstagramBtn", "InstagramCoinsTxt", "InstagramBtnClick", "FOLLOW ON INSTAGRAM", Color(0.62f, 0.18f, 0.46f, 1), 150},
};

void pressFeedback(Button& b) { b.gameObject()->AddComponent<ButtonClickEffect>(); }

// A page of the kit: a veil over whatever shows, taking every touch, and
// its pop-up with a title and a line under it.
GameObject* kitPage(GameObject& canvas, const std::string& name, glm::vec2 popUpSize, const std::string& title,
                    const std::string& prompt, GameObject*& popUp) {
    // The veil is the page's root and the pop-up its child, so controllers go on the returned
    // object while widgets go under popUp, which is handed back through the reference.
    GameObject* page = UiPieces::fill(canvas, name, kVeil);
    popUp = UiPieces::panel(*page, "PopUp", kCentre, {0, 0}, popUpSize, kPopUp);
    static_cast<RectTransform&>(popUp->transform()).pivot = kCentre;
    const float width = popUpSize.x - 40;
    UiPieces::text(*popUp, "Title", title, {0.5f, 1}, {0, -40}, {width, 60}, 40, TextAnchor::MiddleCenter, kUiBone);
    UiPieces::text(*popUp, "Prompt", prompt, {0.5f, 1}, {0, -100}, {width, 40}, 24, TextAnchor::MiddleCenter, kDim);
    return page;
}

Button* pageButton(GameObject& parent, GameObject& page, const std::string& op, const std::string& name, const std::string& caption,
                   glm::vec2 anchor, glm::vec2 position, glm::vec2 size) {
    Button* b = UiPieces::button(parent, page, op, caption, anchor, position, size, name);
    pressFeedback(*b);
    return b;
}

void buildRatePage(GameObject& canvas) {
    GameObject* popUp = nullptr;
    GameObject* p = kitPage(canvas, "RatePage", {660, 400}, "ENJOYING GRAVEWAKE?", "Tap the stars to rate the game", popUp);
    auto* page = p->AddComponent<RatePage>();
    page->PopUp = popUp;
    for (int n = 1; n <= 5; ++n) {
        const std::string count = std::to_string(n);
        // Stars stand 112 apart around the middle one: n = 1 gives x = -224, n = 3 gives 0 and n =
        // 5 gives 224. At 96 wide they leave gaps of 16, and the row ends at 272, inside the
        // pop-up's half width of 330.
        Button* star = UiPieces::argButton(*popUp, *p, "StarClick", Arg(n), "Btn_Star" + count, "", kCentre, {(n - 3) * 112.f, 10}, {96, 96});
        Image* unlit = star->gameObject()->GetComponent<Image>();
        unlit->sprite = Icons::icon(Icons::Kind::Star);
        unlit->type = Image::Type::Simple;
        unlit->color = kUnlitStar;
        star->transition = Button::Transition::None;
        pressFeedback(*star);
        Image* lit = UiPieces::picture(*star->gameObject(), "FillStar" + count, kCentre, {0, 0}, {96, 96}, Icons::icon(Icons::Kind::Star));
        // The lit star covers its button completely, so it must let touches through to the button
        // below.
        lit->raycastTarget = false;
        // Pushed in counting order, so index n - 1 holds the lit star for a rating of n.
        page->FillStars.push_back(lit->gameObject());
    }
    page->RateBtn = pageButton(*popUp, *p, "RateClick", "RateBtn", "RATE NOW", {0.5f, 0}, {0, 40}, {280, 72})->gameObject();
    // Takes the same place and size as the rate button, so the two cover each other if both are
    // active.
    page->ThankYouBtn = pageButton(*popUp, *p, "ThankYouClick", "ThankYouBtn", "THANK YOU", {0.5f, 0}, {0, 40}, {280, 72})->gameObject();
}

void buildSharePage(GameObject& canvas) {
    GameObject* popUp = nullptr;
    GameObject* p = kitPage(canvas, "SharePage", {620, 340}, "SHARE GRAVEWAKE", "Send your friends the game's link", popUp);
    auto* page = p->AddComponent<SharePage>();
    page->PopUp = popUp;
    pageButton(*popUp, *p, "ShareClick", "", "SHARE", {0.5f, 0}, {0, 50}, {280, 76});
    Button* close = pageButton(*popUp, *p, "Close", "CloseBtn", "X", {1, 1}, {-14, -14}, {60, 60});
    static_cast<RectTransform&>(close->transform()).pivot = kCentre;
    // Moves the anchor point to the centre without shifting the button: a 60 square with its
    // corner 14 in from the pop-up's corner has its middle at 14 + 30 = 44. A new size needs a new
    // offset here.
    static_cast<RectTransform&>(close->transform()).anchoredPosition({-44, -44});
    page->CloseBtn = close->gameObject();
}

}  // namespace

void buildSocialPages(GameObject& kitCanvas) {
    buildRatePage(kitCanvas);
    buildSharePage(kitCanvas);
    GameObject::Create("NativeShareHandler", &kitCanvas)->AddComponent<NativeShareHandler>();
}

// The icon keeps to the left edge and the caption to the right; the returned Button lets the
// caller wire it further. No operation is named here, unlike the pages' buttons, and the
// RateBtnHandler sits on the same object as the Button.
Button* buildRateButton(GameObject& parent, glm::vec2 anchor, glm::vec2 position) {
    GameObject* go = UiPieces::panel(parent, "Btn_RateClicked", anchor, position, {230, 62}, Color(0.55f, 0.12f, 0.1f, 0.92f));
    auto* b = go->AddComponent<Button>();
    Image* star = UiPieces::picture(*go, "Icon", {0, 0.5f}, {12, 0}, {44, 44}, Icons::icon(Icons::Kind::Star));
    star->raycastTarget = false;
    UiPieces::text(*go, "Caption", "RATE US", {1, 0.5f}, {-16, 0}, {160, 46}, 26, TextAnchor::MiddleCenter, kUiBone);
    go->AddComponent<RateBtnHandler>();
    return b;
}

GameObject* buildSocialPanel(GameObject& parent, glm::vec2 anchor, glm::vec2 position) {
    RectTransform* rt = RectTransform::Create("SocialBtns", &parent);
    // One value serves as both anchors and the pivot, so the panel's own matching corner or edge
    // lands on the anchor point and position is the offset between them.
    rt->anchorMin = rt->anchorMax = rt->pivot = anchor;
    rt->sizeDelta = {540, 64};
    rt->anchoredPosition(position);
    GameObject& panel = *rt->gameObject();
    auto* social = panel.AddComponent<SocialBtnsController>();
    // These three lists point straight into the controller's fields, so the loop below can fill
    // them by index.
    Ref<GameObject>* buttons[] = {&social->FacebookBtn, &social->YoutubeBtn, &social->TwitterBtn, &social->InstagramBtn};
    Ref<Text>* texts[] = {&social->FBCoinsTxt, &social->YoutubeCoinsTxt, &social->TwitterCoinsTxt, &social->InstagramCoinsTxt};
    int* coins[] = {&social->FBRewardCoins, &social->YoutubeRewardCoins, &social->TwitterRewardCoins, &social->InstagramRewardCoins};
    for (size_t i = 0; i < std::size(kNetworks); ++i) {
        const Network& n = kNetworks[i];
        // Every button gets the same centre and the panel's full size, so they lie on top of one
        // another and rely on just one being active.
        Button* b = UiPieces::button(panel, panel, n.op, "", kCentre, {0, 0}, {540, 64}, n.button);
        GameObject& go = *b->gameObject();
        static_cast<RectTransform&>(go.transform()).pivot = kCentre;
        go.GetComponent<Image>()->color = n.tone;
        UiPieces::text(go, "Caption", n.caption, {0, 0.5f}, {20, 0}, {360, 56}, 24, TextAnchor::MiddleLeft, kUiBone);
        Image* coin = UiPieces::picture(go, "Coin", {1, 0.5f}, {-110, 0}, {40, 40}, Icons::icon(Icons::Kind::Coin));
        coin->raycastTarget = false;
        *texts[i] = UiPieces::text(go, n.coinsText, "", {1, 0.5f}, {-16, 0}, {90, 50}, 28, TextAnchor::MiddleRight, kGold);
        *buttons[i] = &go;
        *coins[i] = n.coins;
        // All start hidden; the coin text is left empty too, while the amount is already stored in
        // the controller.
        go.SetActive(false);
    }
    return &panel;
}

}  // namespace gw::content
