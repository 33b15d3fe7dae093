/*
 * Opens the share pop-up only if the kit exists and its SharePopDesign is 1; otherwise it logs an
 * error and stays hidden.
 */
#include "game/promo_pages/SharePage.h"

#include "engine/storage/Settings.h"
#include "game/promo/AdManager.h"
#include "game/promo_pages/PopUpSlide.h"

// Built showing, so the kit finds the page from the start; it waits closed until asked for.
void SharePage::Awake() {
    instance = this;
    Close();
}

void SharePage::OnDestroy() {
    if (instance.get() == this) instance = {};
}

void SharePage::Open() {
    const AdManager* kit = AdManager::instance.get();
    if (!kit || kit->M_Ad_Configs.SharePopDesign != 1) {
        gw::Log::error("Sharepopup activated from xml but not designed");
        return;
    }
    gameObject()->SetActive(true);
    PopUpSlide::in(PopUp);
    if (gw::GameObject* close = CloseBtn.get()) {
        // A reopening can catch the last growth midway; stopping it and restoring full scale gives
        // ScaleFrom the right size to end at.
        gw::Tween::Stop(close);
        close->transform().localScale({1, 1, 1});
        gw::Tween::ScaleFrom(close, gw::Tween::Hash("x", 0, "y", 0, "time", 0.5f, "delay", 2.5f, "ignoretimescale", true));
    }
}

void SharePage::Close() { gameObject()->SetActive(false); }

void SharePage::ShareClick() {
    // Stored before the kit is looked up, so the flag is set even without one.
    gw::Settings::SetString("IsFBShared", "true");
    if (AdManager* kit = AdManager::instance.get()) kit->Share(0);
    Close();
}
