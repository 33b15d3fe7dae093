/*
 * Connects the button on its own object, if it has one, to the kit's achievements; without a kit a
 * click only logs.
 */
#include "game/promo_pages/ShowAchHandler.h"

#include "engine/ui/Button.h"
#include "game/promo/AdManager.h"

void ShowAchHandler::Start() {
    if (gw::Button* b = GetComponent<gw::Button>()) b->onClick.AddListener([this] { BuyClicked(); });
}

void ShowAchHandler::BuyClicked() {
    gw::Log::trace("ShowAchievements clicked");
    if (AdManager* kit = AdManager::instance.get()) kit->ShowAchievements();
}
