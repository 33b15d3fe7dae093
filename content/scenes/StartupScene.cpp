#include "content/scenes/StartupScene.h"

#include "content/PromoTable.h"
#include "content/scenes/KitOffersPages.h"
#include "content/scenes/UiPieces.h"
#include "engine/core/Core.h"
#include "engine/render/Camera.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteFactory.h"
#include "engine/ui/Text.h"
#include "game/promo/AdManager.h"
#include "game/promo/CallbacksController.h"
#include "game/promo/xml/XMLReader.h"
#include "game/promo_pages/ToastHandler.h"

namespace gw::content {
namespace {

// Above every scene's own canvases: the toast shows over any page.
constexpr int kKitSortingOrder = 1000;

void buildLoadingScreen(GameObject& canvas, AdManager& kit) {
    GameObject* loading = UiPieces::fill(canvas, "Loading", Color(0.03f, 0.02f, 0.03f, 1));
    UiPieces::text(*loading, "Title", "GRAVEWAKE", {0.5f, 0.5f}, {0, 120}, {900, 120}, 96, TextAnchor::MiddleCenter,
                   Color(0.8f, 0.12f, 0.08f, 1));
    kit.LoadingTxt = UiPieces::text(*loading, "LoadingTxt", "Loading 0%", {0.5f, 0.5f}, {0, -40}, {600, 50}, 30);
    UiPieces::panel(*loading, "LoadingBarBack", {0.5f, 0.5f}, {0, -110}, {640, 28}, Color(0.15f, 0.15f, 0.17f, 1));
    RectTransform* bar = RectTransform::Create("LoadingBar", loading);
    bar->sizeDelta = {632, 20};
    bar->anchoredPosition({0, -110});
    auto* img = bar->gameObject()->AddComponent<Image>();
    img->sprite = SpriteFactory::white();
    img->type = Image::Type::Filled;
    img->fillMethod = Image::FillMethod::Horizontal;
    img->fillAmount(0);
    img->color = Color(0.7f, 0.1f, 0.07f, 1);
    kit.LoadingBar = img;
    kit.Loading = loading;
}

// Bottom centre, in the gap a level leaves between the stick and the grenade and reload buttons.
void buildToast(GameObject& canvas) {
    GameObject* toast = UiPieces::panel(canvas, "Toast", {0.5f, 0}, {0, 120}, {500, 60}, Color(0.04f, 0.03f, 0.03f, 0.86f));
    toast->GetComponent<Image>()->raycastTarget = false;
    auto* fade = toast->AddComponent<CanvasGroup>();
    fade->blocksRaycasts = false;
    fade->interactable = false;
    auto* handler = toast->AddComponent<ToastHandler>();
    handler->Fade = fade;
    handler->ToastTxt = UiPieces::text(*toast, "ToastTxt", "", {0.5f, 0.5f}, {0, 0}, {484, 52}, 26, TextAnchor::MiddleCenter, kUiBone);
}

// The promotion kit: built with the first start-up scene and kept for the
// whole run; a later load of "Startup" finds it in place.
void buildKit() {
    GameObject* kitObject = UiPieces::canvas("PromotionKit", kKitSortingOrder);
    Object::DontDestroyOnLoad(kitObject);
    auto* kit = kitObject->AddComponent<AdManager>();
    kitObject->AddComponent<CallbacksController>();
    configureKit(*kit);
    // Set before the reader wakes: it fetches from the addresses just configured.
    kitObject->AddComponent<XMLReader>();
    buildLoadingScreen(*kitObject, *kit);
    buildKitOffersPages(*kitObject, *kit);
    buildToast(*kitObject);
    kit->EventSystemObj = GameObject::Create("EventSystemObj", kitObject);
}

}  // namespace

void buildStartupScene(Scene&) {
    GameObject::Create("Startup");
    GameObject* cam = GameObject::Create("Main Camera");
    cam->tag = "MainCamera";
    cam->AddComponent<Camera>()->backgroundColor = Color(0.03f, 0.02f, 0.03f, 1);
    if (!AdManager::instance) buildKit();
}

}  // namespace gw::content
