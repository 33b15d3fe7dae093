/*
 * Open reports the loss with the current level, if the kit is there, and shows the page, which
 * Awake hid.
 */
#include "game/promo/LevelFailSample.h"

#include "game/promo/AdManager.h"
#include "game/promo/InGameSample.h"

void LevelFailSample::Awake() {
    instance = this;
    SampleLevelEndPage::Awake();
}

void LevelFailSample::OnDestroy() {
    if (instance.get() == this) instance = {};
}

void LevelFailSample::Open() {
    if (AdManager* kit = AdManager::instance.get()) kit->RunActions(AdManager::Actiontype::Lvl_Fail, InGameSample::CurrentLvl);
    showPage();
}
