/*
 * Builds three offer pages on the kit canvas and, for the gun offer, a separate rig that films
 * guns into a texture. Each page is a full-screen shade carrying its controller, with a panel
 * whose texts and buttons are handed to that controller as fields. Clicks go by operation name to
 * the page object. The rig's camera renders into the same texture that a RawImage on the gun page
 * displays, so the two share nothing else but the list of turntables. The list of offered guns has
 * to be set before the rig is built from it.
 */
#include "content/scenes/KitOffersPages.h"

#include <algorithm>
#include <vector>

#include "content/kit/GunLooks.h"
#include "content/kit/Icons.h"
#include "content/kit/MeshPieces.h"
#include "content/scenes/UiPieces.h"
#include "engine/anim/Animation.h"
#include "engine/anim/ClipBuilder.h"
#include "engine/core/Core.h"
#include "engine/graphics/Texture.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ads/BannerPlacement.h"
#include "game/promo/AdManager.h"
#include "game/promo_pages/GiftBoxPopUp.h"
#include "game/promo_pages/PreLFPage.h"
#include "game/promo_pages/WatchToUnlockPopUp.h"

namespace gw::content {
namespace {

const Color kPage{0.05f, 0.04f, 0.05f, 1};
const Color kShade{0, 0, 0, 0.72f};
const Color kDecline{0.18f, 0.17f, 0.19f, 0.95f};
constexpr glm::vec2 kCentre{0.5f, 0.5f};

// The guns that only videos unlock in the shop: the ones worth a free offer.
const std::vector<int> kOfferedGuns{4, 8, 12, 16, 19};

// The rig stands far below every level and the menu, on a layer of its own,
// so no scene camera sees its guns and it sees nothing else.
constexpr glm::vec3 kRigOrigin{0, -1000, 0};
// Used twice, and both must agree: onLayer puts the rig's objects on it, and the rig camera's mask
// admits it alone.
constexpr int kRigLayer = 12;
// Both the size of the render target and of the RawImage that shows it, so the view is not
// stretched.
constexpr int kViewWidth = 512, kViewHeight = 256;
constexpr float kViewDistance = 1.6f, kGunLength = 0.95f;

// Setting the layer on an object does not reach its children, hence the walk through the whole
// tree. Objects added after the call keep their own layer.
void onLayer(GameObject& go, int layer) {
    go.layer = layer;
    for (const auto& child : go.children()) onLayer(*child, layer);
}

// A full-screen veil that takes every touch, so nothing of the page below
// reacts while the offer is up; it is the page object itself.
GameObject* page(GameObject& canvas, const std::string& name) { return UiPieces::fill(canvas, name, kShade); }

Text* line(GameObject& parent, const std::string& name, const std::string& content, glm::vec2 anchor, glm::vec2 position,
           glm::vec2 size, int fontSize, Color color = kUiBone) {
    return UiPieces::text(parent, name, content, anchor, position, size, fontSize, TextAnchor::MiddleCenter, color);
}

// A button that starts a video: the film icon before its caption.
GameObject* videoButton(GameObject& parent, GameObject& target, const std::string& op, const std::string& name,
                        const std::string& caption, glm::vec2 anchor, glm::vec2 position, glm::vec2 size) {
    Button* b = UiPieces::button(parent, target, op, caption, anchor, position, size, name);
    GameObject* go = b->gameObject();
    // Moves the caption 24 to the right to make room for the icon at the left edge. This depends
    // on UiPieces::button naming its caption child "Caption".
    go->transform().Find("Caption")->gameObject()->GetComponent<RectTransform>()->anchoredPosition({24, 0});
    // The icon lets touches through, so the button also reacts where the icon covers it.
    UiPieces::picture(*go, "Icon", {0, 0.5f}, {16, 0}, {46, 46}, Icons::icon(Icons::Kind::Video))->raycastTarget = false;
    return go;
}

GameObject* plainButton(GameObject& parent, GameObject& target, const std::string& op, const std::string& name,
                        const std::string& caption, glm::vec2 anchor, glm::vec2 position, glm::vec2 size) {
    GameObject* go = UiPieces::button(parent, target, op, caption, anchor, position, size, name)->gameObject();
    go->GetComponent<Image>()->color = kDecline;
    return go;
}

// A wrapped present drawn from panels: box, lid, ribbon and a coin on its front.
void giftPicture(GameObject& parent) {
    GameObject* gift = UiPieces::panel(parent, "Gift", kCentre, {0, 60}, {170, 120}, Color(0.62f, 0.1f, 0.08f, 1));
    // Positions are relative to the middle of the 170 × 120 box. The lid, 40 high and centred at
    // 70, spans 50 to 90 and so overlaps the box's top edge at 60 by 10. The ribbons come after
    // the lid in the table because they lie over it.
    const struct {
        const char* name;
        glm::vec2 position, size;
        Color color;
    } parts[] = {
        {"Lid", {0, 70}, {200, 40}, Color(0.72f, 0.13f, 0.1f, 1)},
        {"RibbonDown", {0, 0}, {28, 120}, kUiBone},
        {"RibbonLid", {0, 70}, {28, 40}, kUiBone},
    };
    for (const auto& p : parts) UiPieces::panel(*gift, p.name, kCentre, p.position, p.size, p.color);
    UiPieces::picture(*gift, "Coin", kCentre, {0, -4}, {52, 52}, Icons::icon(Icons::Kind::Coin));
    // The present is decoration only, so none of its images takes touches.
    for (Image* img : gift->GetComponentsInChildren<Image>(true)) img->raycastTarget = false;
}

void buildGiftBox(GameObject& canvas) {
    GameObject* p = page(canvas, "GiftBoxPopUp");
    auto* box = p->AddComponent<GiftBoxPopUp>();
    p->AddComponent<HideBanner>();  // added once the page has hidden itself: it acts only while the page shows
    GameObject* popUp = UiPieces::panel(*p, "PopUp", kCentre, {0, 0}, {680, 560}, kPage);
    line(*popUp, "Title", "FREE GIFT", {0.5f, 1}, {0, -24}, {600, 70}, 52, kUiBlood);
    giftPicture(*popUp);
    line(*popUp, "Desc", "Watch a short video to open the box\nand win a gift of coins!", kCentre, {0, -50}, {600, 70}, 28);
    box->ContinueBtn = videoButton(*popUp, *p, "ContinueBtnClick", "ContinueBtn", "OPEN GIFT", {0.5f, 0}, {0, 96}, {320, 76});
    box->NoThanksBtn = plainButton(*popUp, *p, "NoThanksBtnClick", "NoThanksBtn", "NO THANKS", {0.5f, 0}, {0, 24}, {220, 56});
    box->PopUp = popUp;
}

AnimationClipPtr swayClip() {
    // Built on the first call and then shared by every turntable.
    static const AnimationClipPtr clip =
        ClipBuilder("OfferSway", 8).loop().smooth().rotate("", 0, {0, 62, 0}).rotate("", 4, {0, 118, 0}).closeLoop().build();
    return clip;
}

// One gun over a turntable in front of the rig's camera, scaled to the same
// length whatever the gun, barrel to the right and swaying so its side shows.
GameObject* gunDisplay(GameObject& rig, int gunId) {
    // Gun ids count from 1 and the looks from 0: gun 4 uses look 3, while its turntable is still
    // named Upgrade_4.
    const int index = gunId - 1;
    const Bounds b = GunLooks::mesh(index)->bounds;
    const glm::vec3 size = b.size();
    // Starts at 62 degrees, the first key of the sway, so the gun does not snap round when the
    // clip begins.
    GameObject* table = MeshPieces::pivot(rig, "Upgrade_" + std::to_string(gunId), {0, 0, 0}, {0, 62, 0});
    // Scales by the longer horizontal side: a mesh 1.9 long gets 0.95 / 1.9 = 0.5. The floor of
    // 0.01 keeps an empty mesh from dividing by zero. Height is not considered, so a gun taller
    // than it is long would stand higher than 0.95.
    table->transform().localScale(glm::vec3(kGunLength / std::max({size.x, size.z, 0.01f})));
    auto* sway = table->AddComponent<Animation>();
    sway->wrapMode = WrapMode::Loop;
    sway->clip = swayClip();
    GameObject* gun = GunLooks::build(*table, index);
    // Puts the middle of the mesh on the pivot, so the gun turns about its own centre and not
    // about its modelled origin.
    gun->transform().localPosition(-b.center());
    // All turntables stand at the same spot in the rig, so two active at once would show through
    // each other.
    table->SetActive(false);
    return table;
}

GameObject* buildGunRig(WatchToUnlockPopUp& offer, TexturePtr& view) {
    GameObject* rig = GameObject::Create("Upgrades_N_Camera");
    // The rig has no parent and outlives scene changes, so the pointers that the offer and the kit
    // keep to it stay valid.
    Object::DontDestroyOnLoad(rig);
    rig->transform().position(kRigOrigin);
    view = Texture::createRenderTarget("UpgradeView", kViewWidth, kViewHeight);
    GameObject* eye = MeshPieces::pivot(*rig, "UpgradeCamera", {0, 0.05f, -kViewDistance});
    auto* cam = eye->AddComponent<Camera>();
    cam->targetTexture = view;
    cam->fieldOfView = 30;
    cam->cullingMask = 1u << kRigLayer;
    cam->backgroundColor = Color(0.1f, 0.08f, 0.09f, 1);
    // The key light stands on the camera's side of the gun and the rim light behind it. Both are
    // less than 1.6 from the centre, well inside their range of 4, which in turn ends far short of
    // the levels above.
    for (const auto& [name, at, intensity] : {std::tuple{"KeyLight", glm::vec3(-0.6f, 0.9f, -1.1f), 1.6f},
                                              std::tuple{"RimLight", glm::vec3(0.8f, 0.4f, 0.9f), 0.9f}}) {
        auto* l = MeshPieces::pivot(*rig, name, at)->AddComponent<Light>();
        l->color = Color(1, 0.9f, 0.78f, 1);
        l->intensity = intensity;
        l->range = 4;
    }
    // Keeps the two lists in step: entry i of AllUpgrades shows gun number UnlockUpgradeIndexs[i].
    // An empty list gives a rig without guns.
    for (int gun : offer.UnlockUpgradeIndexs) offer.AllUpgrades.push_back(gunDisplay(*rig, gun));
    // Has to follow the loop above, or the guns would stay on their own layer and the camera would
    // not see them.
    onLayer(*rig, kRigLayer);
    // Off until the offer needs it, so the camera does not render a view nobody sees.
    rig->SetActive(false);
    return rig;
}

// The offer and the congratulation share the panel and the gun's picture.
void buildWatchToUnlock(GameObject& canvas, AdManager& kit) {
    GameObject* p = page(canvas, "WatchToUnlockPopUp");
    auto* offer = p->AddComponent<WatchToUnlockPopUp>();
    p->AddComponent<HideBanner>();
    // Must come before buildGunRig, which reads this list to make the turntables.
    offer->UnlockUpgradeIndexs = kOfferedGuns;
    TexturePtr view;
    kit.Upgrades_N_Camera = buildGunRig(*offer, view);

    GameObject* popUp = UiPieces::panel(*p, "PopUp", kCentre, {0, 0}, {760, 600}, kPage);
    // The frame exceeds the 512 × 256 view by 24 and 16, which shows as a border of 12 at the
    // sides and 8 above and below.
    GameObject* frame = UiPieces::panel(*popUp, "UpgradeFrame", kCentre, {0, 75}, {536, 272}, Color(0.45f, 0.1f, 0.08f, 1));
    frame->GetComponent<Image>()->raycastTarget = false;
    RectTransform* shown = RectTransform::Create("UpgradeView", frame);
    shown->sizeDelta = {kViewWidth, kViewHeight};
    auto* picture = shown->gameObject()->AddComponent<RawImage>();
    picture->texture = view;
    picture->raycastTarget = false;

    // The question and the congratulation each fill the same panel around the picture, so only one
    // may be active. The question is up first.
    GameObject* ask = UiPieces::fill(*popUp, "WatchTounlockPop");
    line(*ask, "Title", "FREE GUN", {0.5f, 1}, {0, -14}, {700, 70}, 52, kUiBlood);
    line(*ask, "Desc", "Watch a video to unlock this gun for free!", kCentre, {0, -95}, {700, 44}, 28);
    videoButton(*ask, *p, "WatchToUnlockBtnClick", "Btn_WatchToUnlockBtnClick", "WATCH TO UNLOCK", {0.5f, 0}, {0, 100}, {360, 76});
    // Declining calls the page's Close directly; there is no operation of its own for it.
    offer->NoThanksBtn = plainButton(*ask, *p, "Close", "NoThanksBtn", "NO THANKS", {0.5f, 0}, {0, 28}, {220, 52});
    offer->WatchTounlockPop = ask;

    GameObject* done = UiPieces::fill(*popUp, "CongratulationsPop");
    line(*done, "Title", "CONGRATULATIONS!", {0.5f, 1}, {0, -14}, {700, 70}, 52, kUiBlood);
    line(*done, "Desc", "The gun is yours: pick it in the gun shop.", kCentre, {0, -95}, {700, 44}, 28);
    UiPieces::button(*done, *p, "ContinueBtnClick", "CONTINUE", {0.5f, 0}, {0, 64}, {300, 76});
    done->SetActive(false);
    offer->CongratulationsPop = done;
    offer->PopUp = popUp;
}

void buildPreLevelFail(GameObject& canvas) {
    GameObject* p = page(canvas, "PreLFPage");
    auto* crash = p->AddComponent<PreLFPage>();
    GameObject* popUp = UiPieces::panel(*p, "PopUp", kCentre, {0, 0}, {620, 320}, kPage);
    // Empty here; the controller holds the text and can change it while the page is up.
    crash->Desc = line(*popUp, "Desc", "", kCentre, {0, 50}, {440, 90}, 64, kUiBlood);
    crash->WatchToContinueBtn =
        videoButton(*popUp, *p, "WatchVideoBtnClick", "WatchToContinueBtn", "WATCH TO CONTINUE", {0.5f, 0}, {0, 50}, {380, 76});
    crash->CloseBtn = plainButton(*popUp, *p, "Close", "CloseBtn", "X", {1, 1}, {-16, -16}, {64, 64});
    crash->PopUp = popUp;
}

}  // namespace

// Only the gun offer needs the kit, to leave the rig in its Upgrades_N_Camera.
void buildKitOffersPages(GameObject& kitCanvas, AdManager& kit) {
    buildGiftBox(kitCanvas);
    buildWatchToUnlock(kitCanvas, kit);
    buildPreLevelFail(kitCanvas);
}

}  // namespace gw::content
