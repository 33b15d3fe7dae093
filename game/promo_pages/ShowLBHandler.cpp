/*
 * Connects the button on its own object, if it has one, to the kit's leaderboards; without a kit a
 * click only logs.
 */
#include "game/promo_pages/ShowLBHandler.h"

#include "engine/ui/Button.h"
#include "game/promo/AdManager.h"

void ShowLBHandler::Start() {
    if (gw::Button* b = GetComponent<gw::Button>()) b->onClick.AddListener([this] { BuyClicked(); });
}

void ShowLBHandler::BuyClicked() {
    gw::Log::trace("ShowLeaderBoards clicked");
    if (AdManager* kit = AdManager::instance.get()) kit->ShowLeaderBoards();
}
