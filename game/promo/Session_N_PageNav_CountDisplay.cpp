/*
 * Half a second after the start, writes one stored counter into the Text on its own object: the
 * session count, or the navigation count of the page chosen by pageType.
 */
#include "game/promo/Session_N_PageNav_CountDisplay.h"

#include <string>

#include "engine/storage/Settings.h"
#include "engine/ui/Text.h"

void Session_N_PageNav_CountDisplay::Start() { Invoke("showCount", 0.5f); }

const char* Session_N_PageNav_CountDisplay::CountKey(AdTypes::PageType page) {
    switch (page) {
        case AdTypes::PageType::Menu: return "MenuPageNavigationCount";
        case AdTypes::PageType::LvlSelection: return "LevelsPageNavigationCount";
        case AdTypes::PageType::Upgrade: return "UpgradePageNavigationCount";
        // No counter is kept under a key here for other pages; showCount then leaves the text as
        // it was.
        default: return nullptr;
    }
}

void Session_N_PageNav_CountDisplay::showCount() {
    gw::Text* t = GetComponent<gw::Text>();
    if (!t) return;
    if (isSessionNavteCount) {
        t->text = "SessionCount=" + std::to_string(gw::Settings::GetInt("SessionCount", 1));
    } else if (const char* key = CountKey(pageType)) {
        t->text = "PageNavigationCount=" + std::to_string(gw::Settings::GetInt(key, 0));
    }
}
