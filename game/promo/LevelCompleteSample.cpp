/*
 * Open reports the win with the current level, then shows the page and its reward; a watched video
 * doubles that figure, and next raises the level and reloads the scene.
 */
#include "game/promo/LevelCompleteSample.h"

#include <climits>
#include <string>

#include "engine/ui/Text.h"
#include "game/promo/AdManager.h"
#include "game/promo/InGameSample.h"

void LevelCompleteSample::Awake() {
    instance = this;
    SampleLevelEndPage::Awake();
}

void LevelCompleteSample::OnDestroy() {
    // Cleared only by its holder, so a page that has since taken over instance stays reachable.
    if (instance.get() == this) instance = {};
}

void LevelCompleteSample::showReward() {
    if (gw::Text* t = CoinsTxt.get()) t->text = "Reward:" + std::to_string(LvlCompleteCoins);
}

void LevelCompleteSample::Open() {
    if (AdManager* kit = AdManager::instance.get()) kit->RunActions(AdManager::Actiontype::Lvl_Win, InGameSample::CurrentLvl);
    showPage();
    showReward();
}

// Only the shown reward doubles: the demo's level pays nothing into "MyCoins".
void LevelCompleteSample::WatchVideoDoubleReward() {
    AdManager* kit = AdManager::instance.get();
    if (!kit) return;
    kit->ShowRewardVideoWithCallback([self = gw::Ref<LevelCompleteSample>(this)](bool rewarded) {
        LevelCompleteSample* page = self.get();
        if (!page || !rewarded) return;
        // 1000 becomes 2000; above INT_MAX / 2 doubling would overflow, so the reward stops at
        // INT_MAX.
        page->LvlCompleteCoins = page->LvlCompleteCoins > INT_MAX / 2 ? INT_MAX : 2 * page->LvlCompleteCoins;
        page->showReward();
    });
}

void LevelCompleteSample::NextBtnClick() {
    ++InGameSample::CurrentLvl;
    reloadScene();
}
