/*
 * Shows the stored level and coin counts, and PlayNext loads the scene of the highest unlocked
 * level.
 */
#include "game/menus/PlaceholderMenu.h"

#include <fmt/format.h>

#include "engine/ui/Text.h"
#include "game/core/StaticVariables.h"

void PlaceholderMenu::Start() {
    if (gw::Text* t = Text_Status.get())
        t->text = fmt::format("The menus are still being built.\nLevels unlocked: {} of {}   Coins: {}",
                              StaticVariables::_iUnlockedlevels(), StaticVariables::_iTotalLevels,
                              StaticVariables::_iTotalCoins());
}

void PlaceholderMenu::PlayNext() {
    int level = StaticVariables::_iUnlockedlevels();
    // A count outside 1.._iTotalLevels, such as 0, falls back to level 1, so SceneForLevel gets a
    // level in range.
    if (level < 1 || level > StaticVariables::_iTotalLevels) level = 1;
    StaticVariables::_iSelectedLevel(level);
    gw::SceneManager::LoadScene(StaticVariables::SceneForLevel(level));
}
