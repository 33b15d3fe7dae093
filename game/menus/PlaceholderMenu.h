#pragma once

#include "engine/core/Core.h"

namespace gw {
class Text;
}

// Stands in for the main menu until it is built: says so, shows the
// player's progress and offers a way back into a level.
class PlaceholderMenu : public gw::Behaviour {
    GW_COMPONENT(PlaceholderMenu, gw::Behaviour)
public:
    gw::Ref<gw::Text> Text_Status;

    void Start() override;
    // Plays the highest unlocked level (after a win, the one just opened).
    void PlayNext();

    static void Operations(gw::OperationList<PlaceholderMenu>& ops) { ops("PlayNext", &PlaceholderMenu::PlayNext); }
};
