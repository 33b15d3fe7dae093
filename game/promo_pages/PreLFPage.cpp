/*
 * Shows a crash message with two ways out: watching on just hides the page, while closing it also
 * opens the demo's level-failed page.
 */
#include "game/promo_pages/PreLFPage.h"

#include "game/promo/LevelFailSample.h"

#include "engine/ui/Text.h"
#include "game/promo_pages/PopUpTweens.h"

namespace {

constexpr float kCloseDelay = 0.5f;

// The demo's level-failed page, when the demo level is the scene shown.
void openDemoLevelFail() {
    // Outside the demo level there is no such page, and closing then only hides this one.
    if (LevelFailSample* page = LevelFailSample::instance.get()) page->Open();
}

}  // namespace

void PreLFPage::Open() {
    gameObject()->SetActive(true);
    gw::SetActive(WatchToContinueBtn, false);
    if (gw::Text* d = Desc.get()) d->text = "You Crashed";
    gw::SetActive(WatchToContinueBtn, true);
    PopUpTweens::SlideIn(PopUp);
    PopUpTweens::GrowIn(CloseBtn, kCloseDelay);
}

void PreLFPage::WatchVideoBtnClick() { gameObject()->SetActive(false); }

void PreLFPage::Close() {
    gameObject()->SetActive(false);
    openDemoLevelFail();
}
