#pragma once

#include "engine/core/Core.h"
#include "game/promo/AdTypes.h"

// A text of the kit demo showing a stored count shortly after it appears:
// the launches, or how often a page was reported to the kit.
class Session_N_PageNav_CountDisplay : public gw::Behaviour {
    GW_COMPONENT(Session_N_PageNav_CountDisplay, gw::Behaviour)
public:
    bool isSessionNavteCount = false;
    AdTypes::PageType pageType = AdTypes::PageType::Menu;

    void Start() override;

    // The stored key counting `page`'s reports; nullptr for pages not counted.
    static const char* CountKey(AdTypes::PageType page);

    static void Operations(gw::OperationList<Session_N_PageNav_CountDisplay>& ops) {
        ops("showCount", &Session_N_PageNav_CountDisplay::showCount);
    }

private:
    void showCount();
};
