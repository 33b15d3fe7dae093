/*
 * A level click stores its index in InGameSample::CurrentLvl before loading the upgrade scene;
 * back returns to the menu.
 */
#include "game/promo/LevelSelectionSample.h"

#include "engine/core/SceneManager.h"
#include "game/promo/InGameSample.h"

void LevelSelectionSample::LevelClick(int LvlIndex) {
    InGameSample::CurrentLvl = LvlIndex;
    gw::SceneManager::LoadScene("UpgradeSample");
}

void LevelSelectionSample::BackClick() { gw::SceneManager::LoadScene("MenuSample"); }
