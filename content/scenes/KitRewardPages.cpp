/*
 * Builds the three pages that hand out coins: the daily gift, the offline earnings and the coins
 * just added. They share one layout, made by the helpers at the top: a shade, a panel with a title
 * banner, a coin with the amount, and a plain and a doubled claim. The controller sits on the
 * shade object, which is also the target of every button, and receives the panel, texts and
 * buttons as fields. The field names passed to the helpers become the names of the objects.
 */
#include "content/scenes/KitRewardPages.h"

#include <string>

#include "content/kit/Icons.h"
#include "content/scenes/UiPieces.h"
#include "engine/core/Core.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ads/BannerPlacement.h"
#include "game/promo_pages/CoinsAddedPopUp.h"
#include "game/promo_pages/DailyGiftPage.h"
#include "game/promo_pages/DateController.h"
#include "game/promo_pages/OfflineEarningsPage.h"
#include "game/uianim/ScaleTweenAnim.h"

namespace gw::content {
namespace {

constexpr glm::vec2 kCentre{0.5f, 0.5f};
const Color kFace{0.09f, 0.07f, 0.08f, 1};
const Color kGold{1.0f, 0.82f, 0.3f, 1};
// Small enough for the 800 × 480 window once the canvas scales down, and
// clear of the toast that reports a claim.
constexpr glm::vec2 kPopUpSize{660, 420};

// A page: a shade over the whole screen that keeps touches off the scene
// below, holding the panel that slides in.
GameObject* page(GameObject& canvas, const std::string& name, const std::string& title, GameObject*& popUp) {
    GameObject* p = UiPieces::fill(canvas, name, Color(0, 0, 0, 0.7f));
    popUp = UiPieces::panel(*p, "PopUp", kCentre, {0, 0}, kPopUpSize, kFace);
    // The panel takes touches itself, so one that lands between its buttons stops there.
    popUp->GetComponent<Image>()->raycastTarget = true;
    // The title is a picture made from the string, so it cannot be changed later the way a Text
    // can.
    UiPieces::picture(*popUp, "Title", {0.5f, 1}, {0, -18}, {520, 96}, Icons::titleBanner(title, kUiBone));
    return p;
}

// The amount on offer: a coin and the number beside it.
Text* amount(GameObject& popUp, const std::string& field, float y) {
    UiPieces::picture(popUp, "Coin", kCentre, {-120, y}, {84, 84}, Icons::icon(Icons::Kind::Coin));
    // Left aligned from x = -70, just right of the coin's edge at -78, so the number stays beside
    // the coin however many digits it has.
    return UiPieces::text(popUp, field, "0", kCentre, {50, y}, {240, 90}, 64, TextAnchor::MiddleLeft, kGold);
}

GameObject* claimButton(GameObject& popUp, GameObject& page, const std::string& field, const std::string& op, float x) {
    // Callers pass x = 140 here and -140 for the doubled claim. At 250 wide each, the pair leaves
    // 30 between them and spans 530 of the panel's 660.
    return UiPieces::button(popUp, page, op, "CLAIM", {0.5f, 0}, {x, 50}, {250, 76}, field)->gameObject();
}

// Doubling costs a video: the button says so with the video mark.
GameObject* doubleButton(GameObject& popUp, GameObject& page, const std::string& field, const std::string& op, float x) {
    // The built-in caption stays empty, because the text added below sits 26 right of the middle
    // to clear the video mark.
    Button* b = UiPieces::button(popUp, page, op, "", {0.5f, 0}, {x, 50}, {250, 76}, field);
    b->GetComponent<Image>()->color = Color(0.16f, 0.45f, 0.14f, 0.95f);
    GameObject& go = *b->gameObject();
    UiPieces::picture(go, "Video", {0, 0.5f}, {18, 0}, {52, 52}, Icons::icon(Icons::Kind::Video))->raycastTarget = false;
    UiPieces::text(go, "Caption", "CLAIM 2X", kCentre, {26, 0}, {180, 70}, 28);
    return &go;
}

// Coins that burst out around the amount, one after another.
GameObject* coinBurst(GameObject& popUp, const std::string& name, float y) {
    GameObject* burst = UiPieces::fill(popUp, name);
    // Offsets from the amount's row: with y = -8 the first coin lands at {-250, 32}.
    constexpr glm::vec2 kSpots[] = {{-250, 40}, {-200, -30}, {-230, 110}, {200, 60}, {260, -20}, {180, 120}, {-60, 130}, {110, -45}};
    for (size_t i = 0; i < std::size(kSpots); ++i) {
        Image* coin = UiPieces::picture(*burst, "Coin" + std::to_string(i), kCentre, {kSpots[i].x, kSpots[i].y + y}, {46, 46},
                                        Icons::icon(Icons::Kind::Coin));
        coin->raycastTarget = false;
        auto* grow = coin->gameObject()->AddComponent<ScaleTweenAnim>();
        grow->AnimTime = 0.4f;
        // Each coin starts 0.06 after the one before. The eighth waits 0.42 and, with its own 0.4,
        // finishes at 0.82.
        grow->AnimDelay = 0.06f * float(i);
    }
    return burst;
}

void buildDailyGift(GameObject& canvas) {
    GameObject* popUp = nullptr;
    GameObject* p = page(canvas, "DailyGiftPage", "DAILY GIFT", popUp);
    auto* gift = p->AddComponent<DailyGiftPage>();
    p->AddComponent<HideBanner>();  // added once the page has hidden itself: it acts only while the page shows
    gift->PopUp = popUp;
    UiPieces::text(*popUp, "Label", "Your gift for today", kCentre, {0, 72}, {560, 44}, 30, TextAnchor::MiddleCenter, kUiBone);
    gift->RewardValueTxt = amount(*popUp, "RewardValueTxt", -8);
    // Uses the same -8 as the amount above, so the coins burst around the number. Move both
    // together.
    gift->CoinEffect = coinBurst(*popUp, "CoinEffect", -8);
    gift->ClaimDouble = doubleButton(*popUp, *p, "ClaimDouble", "ClaimVideoBtnClick", -140);
    gift->Claim = claimButton(*popUp, *p, "Claim", "ClaimBtnClick", 140);
    // The positive offset from the upper right corner pushes the button out past the panel's edge,
    // clear of the title.
    Button* close = UiPieces::button(*popUp, *p, "Close", "X", {1, 1}, {18, 18}, {64, 64}, "CloseBtn");
    close->GetComponent<Image>()->color = kUiBlood;
    gift->CloseBtn = close->gameObject();
}

void buildOfflineEarnings(GameObject& canvas) {
    GameObject* popUp = nullptr;
    GameObject* p = page(canvas, "OfflineEarningsPage", "OFFLINE EARNINGS", popUp);
    auto* offline = p->AddComponent<OfflineEarningsPage>();
    // Follows the page's controller for the same reason as on the daily gift page.
    p->AddComponent<HideBanner>();
    offline->PopUp = popUp;
    UiPieces::text(*popUp, "Label", "Earned while you were away", kCentre, {0, 72}, {560, 44}, 30, TextAnchor::MiddleCenter,
                   kUiBone);
    offline->CoinsTxt = amount(*popUp, "CoinsTxt", -8);
    offline->CoinsBlastEffect = coinBurst(*popUp, "CoinsBlastEffect", -8);
    offline->ClaimDouble = doubleButton(*popUp, *p, "ClaimDouble", "Claim_DoubleClick", -140);
    offline->Claim = claimButton(*popUp, *p, "Claim", "ClaimBtnClick", 140);
}

void buildCoinsAdded(GameObject& canvas) {
    GameObject* popUp = nullptr;
    GameObject* p = page(canvas, "CoinsAddedPopUp", "COINS ADDED", popUp);
    auto* added = p->AddComponent<CoinsAddedPopUp>();
    p->AddComponent<HideBanner>();
    added->PopUp = popUp;
    // Unlike the fixed labels of the other two pages, this line starts empty and is held by the
    // controller, so its wording can vary.
    added->Desc = UiPieces::text(*popUp, "Desc", "", kCentre, {0, 72}, {560, 44}, 30, TextAnchor::MiddleCenter, kUiBone);
    added->RewardDesc = amount(*popUp, "RewardDesc", -8);
    added->Claim2XBtn = doubleButton(*popUp, *p, "Claim2XBtn", "Claim2XBtnClick", -140);
    added->ClaimBtn = claimButton(*popUp, *p, "ClaimBtn", "ClaimBtnClick", 140);
}

}  // namespace

void buildRewardPages(GameObject& kitCanvas) {
    // Lives on the canvas and not on a page, so it does not depend on any page being active, and
    // is there before the page controllers are added.
    kitCanvas.AddComponent<DateController>();
    buildDailyGift(kitCanvas);
    buildOfflineEarnings(kitCanvas);
    buildCoinsAdded(kitCanvas);
}

}  // namespace gw::content
