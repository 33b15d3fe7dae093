#include "game/promo_pages/PreLFPage.h"

#include "engine/ui/Text.h"
#include "game/promo_pages/PopUpTweens.h"

namespace {

constexpr float kCloseDelay = 0.5f;

// The demo's level-failed page comes with the demo scenes.
void openDemoLevelFail() { gw::Log::info("Kit opens LevelFailSample (not in this build)"); }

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
