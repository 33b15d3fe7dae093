/*
 * Builds a full-screen picture page, an exit prompt in three layouts and a list of reminder texts
 * under the kit canvas, and separately a tile for a menu page. Each controller sits on the root
 * object of its piece, and the buttons reach it by operation name through that object. Link
 * pictures start without an image and are handed to the controllers as fields, so a picture can be
 * put in later. The three prompts share one controller on their common holder and start inactive.
 */
#include "content/scenes/KitCrossPromoPages.h"

#include "content/scenes/UiPieces.h"
#include "engine/core/Core.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/promo_pages/ExitPopUp.h"
#include "game/promo_pages/MenuAdPage.h"
#include "game/promo_pages/NotificationHandler.h"
#include "game/promo_pages/OtherGameController.h"

namespace gw::content {
namespace {

constexpr glm::vec2 kCentre{0.5f, 0.5f};
const Color kShade{0.01f, 0.01f, 0.02f, 0.78f};
const Color kBox{0.07f, 0.06f, 0.07f, 0.97f};
constexpr Color kDim = kUiDim;
const Color kDark{0.12f, 0.12f, 0.14f, 1};

// Told to the player on the days after a start; a day apart.
constexpr const char* kReminders[] = {
    "The dead are restless tonight. Come back and hold the line!",
    "Your guns are cold. The horde is not.",
    "The school bell rang at midnight. Somebody has to answer it.",
    "The ghost ship has docked again. Will you board her?",
    "The last train left without you. The zombies did not.",
    "Fresh coins are waiting for a steady hand.",
    "The graveyard shift needs you. Report for duty!",
};

// A picture that is also the control that opens its link.
Image* linkPicture(GameObject& parent, GameObject& target, const std::string& name, const std::string& op, glm::vec2 position,
                   glm::vec2 size) {
    // No image yet: the caller stores the returned Image in its controller.
    Image* img = UiPieces::picture(parent, name, kCentre, position, size, nullptr);
    auto* b = img->gameObject()->AddComponent<Button>();
    // Bound to the target and not to the picture itself, because the controller with the operation
    // lives on the target.
    b->onClick.bind(&target, op);
    return img;
}

void buildMenuAdPage(GameObject& canvas) {
    GameObject* p = UiPieces::fill(canvas, "MenuAdPage", Color(0.01f, 0.01f, 0.02f, 0.9f));
    auto* page = p->AddComponent<MenuAdPage>();
    Image* picture = linkPicture(*p, *p, "MenuAdImg", "MenuAdClick", {0, 0}, {1024, 576});
    page->MenuAdImg = picture;
    // The offset is half of the picture's 1024 × 576, which puts the button on the picture's upper
    // right corner. Resize one and the other has to follow.
    Button* close = UiPieces::button(*p, *p, "Close", "X", kCentre, {512, 288}, {72, 72}, "CloseBtn");
    UiPieces::caption(*close)->fontSize = 36;
    page->CloseBtn = close->gameObject();
}

// The box of a prompt: the question, then "yes" and "no" along its foot.
GameObject* promptBox(GameObject& prompt, GameObject& target, glm::vec2 size) {
    GameObject* box = UiPieces::panel(prompt, "Box", kCentre, {0, 0}, size, kBox);
    UiPieces::text(*box, "Title", "LEAVE THE GAME?", {0.5f, 1}, {0, -28}, {size.x - 40, 56}, 40, TextAnchor::MiddleCenter, kUiBone);
    // Two buttons of 220 with centres 260 apart leave a gap of 40 and span 480, which fits even
    // the narrowest box, the portrait one of 560.
    UiPieces::button(*box, target, "YesClick", "YES", {0.5f, 0}, {-130, 36}, {220, 68});
    Button* no = UiPieces::button(*box, target, "NoClick", "PLAY ON", {0.5f, 0}, {130, 36}, {220, 68});
    no->GetComponent<Image>()->color = kDark;
    return box;
}

GameObject* prompt(GameObject& holder, const std::string& name) {
    GameObject* p = UiPieces::fill(holder, name, kShade);
    // Only the prompt is switched off. The holder with the controller is left as it is, so the
    // controller does not go inactive with its prompts.
    p->SetActive(false);
    return p;
}

void buildExitPrompt(GameObject& canvas) {
    GameObject* holder = UiPieces::fill(canvas, "ExitPopUp");
    // Sits on the holder, so YesClick, NoClick and ExitAdClick from whichever layout is showing
    // arrive at the same controller.
    auto* exit = holder->AddComponent<ExitPopUp>();

    GameObject* plain = prompt(*holder, "PopUp_NoAd");
    GameObject* box = promptBox(*plain, *holder, {600, 270});
    UiPieces::text(*box, "Question", "The dead will still be here when you come back.", kCentre, {0, 16}, {540, 40}, 22,
                   TextAnchor::MiddleCenter, kDim);
    exit->PopUp_NoAd = plain;

    GameObject* wide = prompt(*holder, "PopUp_Ad_Landscape");
    box = promptBox(*wide, *holder, {900, 650});
    exit->ExitAdImg_L = linkPicture(*box, *holder, "ExitAdImg_L", "ExitAdClick", {0, 22}, {800, 400});
    exit->PopUp_Ad_Landscape = wide;

    GameObject* tall = prompt(*holder, "PopUp_Ad_Portrait");
    box = promptBox(*tall, *holder, {560, 680});
    exit->ExitAdImg_P = linkPicture(*box, *holder, "ExitAdImg_P", "ExitAdClick", {0, 18}, {380, 440});
    exit->PopUp_Ad_Portrait = tall;
}

void buildNotifications(GameObject& canvas) {
    GameObject* go = GameObject::Create("NotificationHandler", &canvas);
    auto* handler = go->AddComponent<NotificationHandler>();
    // Copies the whole table, so a new reminder needs only another line in kReminders.
    handler->Allnotificaiontexts.assign(std::begin(kReminders), std::end(kReminders));
}

}  // namespace

void buildCrossPromoPages(GameObject& kitCanvas) {
    buildMenuAdPage(kitCanvas);
    buildExitPrompt(kitCanvas);
    buildNotifications(kitCanvas);
}

GameObject* buildOtherGameTile(GameObject& page) {
    GameObject* tile = UiPieces::panel(page, "Btn_MGBtnClick", {1, 0.5f}, {-165, -40}, {250, 196}, Color(0.55f, 0.12f, 0.1f, 0.92f));
    auto* controller = tile->AddComponent<OtherGameController>();
    // Bound straight to the controller, which therefore has to be added before the button.
    tile->AddComponent<Button>()->onClick.bind(controller, "MGBtnClick");
    Image* img = UiPieces::picture(*tile, "OtherGameImage", {0.5f, 1}, {0, -8}, {234, 130}, nullptr);
    // The picture covers much of the tile. Letting touches pass through it leaves them to the
    // button on the tile.
    img->raycastTarget = false;
    controller->OtherGameImage = img;
    UiPieces::text(*tile, "Caption", "TRY THIS GAME", {0.5f, 0}, {0, 8}, {234, 44}, 24, TextAnchor::MiddleCenter, kUiBone);
    return tile;
}

}  // namespace gw::content
