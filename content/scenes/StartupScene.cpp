#include "content/scenes/StartupScene.h"

#include "content/AdAdapters.h"
#include "content/PromoTable.h"
#include "content/kit/Icons.h"
#include "content/scenes/KitCrossPromoPages.h"
#include "content/scenes/KitOffersPages.h"
#include "content/scenes/KitRewardPages.h"
#include "content/scenes/KitSocialPages.h"
#include "content/scenes/UiPieces.h"
#include "engine/core/Core.h"
#include "engine/render/Camera.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ads/AD_Wrapper.h"
#include "game/ads/BannerPlacement.h"
#include "game/ads/FakeLoading.h"
#include "game/ads/GDPRAndATT.h"
#include "game/ads/RemoteConfigHandler.h"
#include "game/ads/adapters/AdmobSplash.h"
#include "game/ads/adapters/GoogleAdMobController_Single.h"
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
    kit.LoadingBar = UiPieces::loadingBar(*loading, {0.5f, 0.5f}, {0, -110}, {640, 28}, Color(0.7f, 0.1f, 0.07f, 1));
    kit.Loading = loading;
}

// Inactive until the facade's ShowFakeLoading; it ends in the scene "main".
GameObject* buildFakeLoading(GameObject& canvas) {
    GameObject* screen = UiPieces::fill(canvas, "FakeLoading", Color(0.03f, 0.02f, 0.03f, 1));
    UiPieces::text(*screen, "Text_FakeLoading", "LOADING...", {0.5f, 0.5f}, {0, 0}, {600, 60}, 40, TextAnchor::MiddleCenter, kUiBone);
    auto* loading = screen->AddComponent<FakeLoading>();
    loading->fillSlider = UiPieces::loadingBar(*screen, {0.5f, 0.5f}, {0, -80}, {640, 26});
    screen->SetActive(false);
    return screen;
}

// Panels that scene bindings open and close: a native ad for one of the
// publisher's games, and the notice before an ad break.
void buildAdPanels(GameObject& canvas) {
    GameObject* native = UiPieces::panel(canvas, "NativeAdPanel", {1, 0.5f}, {-250, 0}, {440, 300}, Color(0.05f, 0.04f, 0.05f, 0.95f));
    auto* handler = native->AddComponent<NativeAdHandler>();
    const content::AdTable& ads = content::AdTable::get();
    const std::string game = ads.network().games.empty() ? "Gravewake" : ads.network().games.front().title;
    handler->NativeAdImg = UiPieces::picture(*native, "NativeAdImg", {0.5f, 1}, {0, -80}, {400, 120}, Icons::titleBanner(game, kUiBone),
                                             kUiBlood);
    handler->HeadingTxt = UiPieces::text(*native, "HeadingTxt", game, {0.5f, 0.5f}, {0, -20}, {400, 40}, 28, TextAnchor::MiddleCenter, kUiBone);
    handler->DescriptionTxt = UiPieces::text(*native, "DescriptionTxt", "Another night, another road. Free to play.", {0.5f, 0.5f},
                                             {0, -60}, {400, 36}, 20);
    UiPieces::button(*native, *native, "Close", "CLOSE", {0.5f, 0}, {0, 40}, {180, 52}, "Btn_CloseNativeAd");

    GameObject* pop = UiPieces::fill(canvas, "AdBreakPop", Color(0, 0, 0, 0.6f));
    GameObject* box = UiPieces::panel(*pop, "Panel", {0.5f, 0.5f}, {0, 0}, {520, 200}, Color(0.05f, 0.04f, 0.05f, 0.97f));
    UiPieces::text(*box, "Title", "AD BREAK", {0.5f, 1}, {0, -50}, {480, 60}, 40, TextAnchor::MiddleCenter, kUiBlood);
    UiPieces::text(*box, "Text_AdBreak", "A short ad is coming up.", {0.5f, 0.5f}, {0, -30}, {480, 40}, 26, TextAnchor::MiddleCenter, kUiBone);
    pop->AddComponent<AdBreakPopHandler>();
}

// The ad layer, kept for the whole run: the switches first, as the facade
// reads them on every request; the consent step starts the ad SDK once the
// player has answered (or had answered on an earlier run).
void buildAds(GameObject& kitCanvas) {
    GameObject* ads = GameObject::Create("Ads");
    Object::DontDestroyOnLoad(ads);
    ads->AddComponent<RemoteConfigHandler>();
    auto* facade = ads->AddComponent<AD_Wrapper>();
    configureSplashUnits(*ads->AddComponent<AdmobSplash>());
    configureAdMobIds(*ads->AddComponent<GoogleAdMobController_Single>());
    auto* consent = ads->AddComponent<GDPRAndATT>();
    consent->use_AdsFlowControl = true;  // no ad before the player has answered
    consent->firstLoadOption = GDPRAndATT::FirstLoadOption::GDPR;
    ads->AddComponent<FullScreenController>();
    facade->FakeLoading = buildFakeLoading(kitCanvas);
    buildAdPanels(kitCanvas);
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
    buildCrossPromoPages(*kitObject);
    buildSocialPages(*kitObject);
    buildRewardPages(*kitObject);
    buildKitOffersPages(*kitObject, *kit);
    buildToast(*kitObject);
    kit->EventSystemObj = GameObject::Create("EventSystemObj", kitObject);
    buildAds(*kitObject);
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
