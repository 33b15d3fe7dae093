/*
 * Awake disables both end buttons, Start writes the level number and schedules their release, and
 * a click opens the matching level-end page if it exists.
 */
#include "game/promo/InGameSample.h"

#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/promo/LevelCompleteSample.h"
#include "game/promo/LevelFailSample.h"

void InGameSample::interactable(bool on) {
    if (gw::Button* b = LCBtn.get()) b->interactable = on;
    if (gw::Button* b = LFBtn.get()) b->interactable = on;
}

void InGameSample::Awake() { interactable(false); }

void InGameSample::Start() {
    if (gw::Text* t = LvlNo.get()) t->text = "Level" + std::to_string(CurrentLvl);
    // The string is the name registered in Operations; rename both together.
    Invoke("enableButtons", kButtonsAfter);
}

void InGameSample::enableButtons() { interactable(true); }

void InGameSample::LCClick() {
    if (LevelCompleteSample* page = LevelCompleteSample::instance.get()) page->Open();
}

void InGameSample::LFClick() {
    if (LevelFailSample* page = LevelFailSample::instance.get()) page->Open();
}
