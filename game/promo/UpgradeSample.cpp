/*
 * Loads a fixed scene for each click, whichever car was picked.
 */
#include "game/promo/UpgradeSample.h"

#include "engine/core/SceneManager.h"

void UpgradeSample::CarClick(int) { gw::SceneManager::LoadScene("InGameSample"); }

void UpgradeSample::BackClick() { gw::SceneManager::LoadScene("LevelSelectionSample"); }
