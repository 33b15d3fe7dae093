/*
 * Shows a full-screen picture after a delay, fades it in and logs its opening, closing and taps.
 * Awake registers and hides the page; Open only starts a timer, and showMenuAd does the showing
 * when it runs out. The picture arrives separately through SetPicture, and a tap opens the
 * configured link and then closes the page.
 */
#include "game/promo_pages/MenuAdPage.h"

#include "engine/device/UrlOpener.h"
#include "engine/graphics/Sprite.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "game/ads/FirebaseController.h"
#include "game/promo/AdManager.h"

void MenuAdPage::Awake() {
    instance = this;
    // Built showing so the page is created (and reachable) from the start;
    // it waits hidden until it is opened.
    gameObject()->SetActive(false);
}

void MenuAdPage::OnDestroy() {
    if (instance.get() == this) instance = {};
}

void MenuAdPage::Open() {
    const AdManager* kit = AdManager::instance.get();
    // The name must match the showMenuAd entry in Operations; without a kit the wait is 1 s.
    Invoke("showMenuAd", kit ? kit->menuAdDelay : 1.f);
}

void MenuAdPage::showMenuAd() {
    gameObject()->SetActive(true);
    if (gw::Image* img = MenuAdImg.get()) {
        // Alpha goes to 0 first, or the picture could flash at its old strength before the tween's
        // first update.
        fadeImg(0);
        gw::Tween::ValueTo(img->gameObject(), gw::Tween::Hash("from", 0, "to", 1, "time", 1, "easetype", gw::EaseType::linear, "ignoretimescale", true, "onupdate",
                                                              "fadeImg", "onupdatetarget", this));
    }
    if (gw::GameObject* close = CloseBtn.get()) {
        close->transform().localScale(glm::vec3(1));
        gw::Tween::ScaleFrom(close, gw::Tween::Hash("x", 0, "y", 0, "time", 0.4f, "delay", 2.5f, "easetype", gw::EaseType::spring));
    }
    FirebaseController::LogEvent("MenuAd_Open");
}

void MenuAdPage::fadeImg(float alpha) {
    if (gw::Image* img = MenuAdImg.get()) img->color.a = alpha;
}

void MenuAdPage::Close() {
    gameObject()->SetActive(false);
    FirebaseController::LogEvent("MenuAd_Close");
}

void MenuAdPage::ForceClose() {
    gameObject()->SetActive(false);
    FirebaseController::LogEvent("MenuAd_ForceClose");
}

void MenuAdPage::MenuAdClick() {
    const AdManager* kit = AdManager::instance.get();
    const std::string link = kit ? kit->M_Ad_Configs.MenuAdLinkTo : std::string();
    gw::Log::info("MenuAdLink=" + link);
    gw::UrlOpener::OpenURL(link);
    // ForceClose logs its own event, so one tap reports MenuAd_ForceClose and then MenuAd_Clicks.
    ForceClose();
    FirebaseController::LogEvent("MenuAd_Clicks");
}

void MenuAdPage::SetPicture(const gw::TexturePtr& picture) {
    gw::Image* img = MenuAdImg.get();
    if (img && picture) img->sprite = gw::Sprite::create("MenuAd", picture);
}
