/*
 * Keeps a button enabled until the game is rated, using the stored IsRated at Start and RatePage's
 * event after that. A click asks the kit to show the rate page.
 */
#include "game/promo_pages/RateBtnHandler.h"

#include "engine/storage/Settings.h"
#include "engine/ui/Button.h"
#include "game/promo/AdManager.h"
#include "game/promo_pages/RatePage.h"

void RateBtnHandler::OnEnable() {
    successSub_ = RatePage::RateSuccessCallBack.subscribe([this] { SuccessCallBack(); }, this);
}

// Paired with OnEnable, so a disabled button leaves no callback behind on the static event.
void RateBtnHandler::OnDisable() { RatePage::RateSuccessCallBack.unsubscribe(successSub_); }

void RateBtnHandler::Start() {
    // A game rated in an earlier run returns here, before a click listener is added.
    if (gw::Settings::GetString("IsRated", "false") == "true") {
        interactable(false);
        return;
    }
    interactable(true);
    if (gw::Button* b = GetComponent<gw::Button>()) b->onClick.AddListener([this] { RateClicked(); });
}

void RateBtnHandler::RateClicked() {
    if (AdManager* kit = AdManager::instance.get()) kit->ShowRatePopUp();
}

void RateBtnHandler::SuccessCallBack() {
    gw::Log::trace("Rate button: rated");
    interactable(false);
}

void RateBtnHandler::FailCallBack() {
    gw::Log::trace("Rate button: not rated");
    interactable(true);
}

void RateBtnHandler::interactable(bool on) {
    if (gw::Button* b = GetComponent<gw::Button>()) b->interactable = on;
}
