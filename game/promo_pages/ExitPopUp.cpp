/*
 * Opens and closes the exit dialog with the back key and pauses the game meanwhile. open() chooses
 * the panel with the promotion picture if that picture is in place, otherwise the plain one.
 * SetExitAdTexture has to have run before the picture panel can appear.
 */
#include "game/promo_pages/ExitPopUp.h"

#include "engine/device/Activity.h"
#include "engine/device/UrlOpener.h"
#include "engine/graphics/Sprite.h"
#include "engine/input/Input.h"
#include "engine/ui/Image.h"
#include "game/promo/AdManager.h"

void ExitPopUp::Awake() {
    instance = this;
    hideAll();
    IsTimeScalezeroAlready = false;
}

void ExitPopUp::OnDestroy() {
    if (instance.get() == this) instance = {};
}

void ExitPopUp::Update() {
    if (!gw::Input::GetBackKeyDown()) return;
    if (isNativeExitOpened) close();
    else open();
}

void ExitPopUp::hideAll() {
    gw::SetActive(PopUp_Ad_Landscape, false);
    gw::SetActive(PopUp_Ad_Portrait, false);
    gw::SetActive(PopUp_NoAd, false);
}

bool ExitPopUp::pictureShown() const {
    const AdManager* kit = AdManager::instance.get();
    if (!kit || !kit->ExitAdTexture) return false;
    const gw::Image* img = (kit->b_IslandScape ? ExitAdImg_L : ExitAdImg_P).get();
    // Compares textures, so a sprite made from an earlier picture does not count.
    return img && img->sprite && img->sprite->texture == kit->ExitAdTexture;
}

void ExitPopUp::open() {
    hideAll();
    if (pictureShown()) {
        // The instance needs no null check here, since pictureShown() is true only when it exists.
        gw::SetActive(AdManager::instance->b_IslandScape ? PopUp_Ad_Landscape : PopUp_Ad_Portrait, true);
    } else if (gw::GameObject* plain = PopUp_NoAd.get()) {
        plain->transform().localPosition(glm::vec3(0));
        plain->SetActive(true);
    }
    isNativeExitOpened = true;
    // Remembers a pause that was already in force: close() then leaves the scale at 0 instead of
    // resuming the game. Otherwise it goes from 0 back to 1.
    if (gw::Time::timeScale() == 0) IsTimeScalezeroAlready = true;
    else gw::Time::timeScale(0);
}

void ExitPopUp::close() {
    hideAll();
    isNativeExitOpened = false;
    if (!IsTimeScalezeroAlready) gw::Time::timeScale(1);
    IsTimeScalezeroAlready = false;
}

void ExitPopUp::NoClick() { close(); }

void ExitPopUp::YesClick() {
    gw::Activity::moveTaskToBack(true);
    gw::Activity::finish();
}

void ExitPopUp::ExitAdClick() {
    const AdManager* kit = AdManager::instance.get();
    if (!kit || kit->M_Ad_Configs.ExitAdLinkTo.empty()) return;
    gw::Log::info("ExitadLink=" + kit->M_Ad_Configs.ExitAdLinkTo);
    gw::UrlOpener::OpenURL(kit->M_Ad_Configs.ExitAdLinkTo);
}

void ExitPopUp::SetExitAdTexture() {
    const AdManager* kit = AdManager::instance.get();
    // The picture is withheld unless ads are switched on with exactly 1.
    if (!kit || kit->M_Ad_Configs.IsAdsOn != 1 || !kit->ExitAdTexture) return;
    if (gw::Image* img = (kit->b_IslandScape ? ExitAdImg_L : ExitAdImg_P).get()) img->sprite = gw::Sprite::create("ExitAd", kit->ExitAdTexture);
}
