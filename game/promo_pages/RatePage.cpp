/*
 * Lights the stars the player picks, then offers the store button or the thank-you button. Open
 * clears the stars and both buttons, StarClick lights stars and shows one button, and either
 * button stores IsRated and ends in finish.
 */
#include "game/promo_pages/RatePage.h"

#include <algorithm>

#include "engine/storage/Settings.h"
#include "game/promo/AdManager.h"
#include "game/promo_pages/PopUpSlide.h"

// Built showing, so the kit finds the page from the start; it waits closed until asked for.
void RatePage::Awake() {
    instance = this;
    Close();
}

void RatePage::OnDestroy() {
    if (instance.get() == this) instance = {};
}

void RatePage::Open() {
    gameObject()->SetActive(true);
    for (const auto& star : FillStars) gw::SetActive(star, false);
    gw::SetActive(RateBtn, false);
    gw::SetActive(ThankYouBtn, false);
    PopUpSlide::in(PopUp, gw::Tween::Hash("easetype", gw::EaseType::spring));
}

void RatePage::Close() { gameObject()->SetActive(false); }

void RatePage::StarClick(int StarCount) {
    gw::SetActive(RateBtn, false);
    gw::SetActive(ThankYouBtn, false);
    // With five stars, a count of 7 lights 5 and a negative one lights none.
    const size_t lit = size_t(std::clamp(StarCount, 0, int(FillStars.size())));
    for (size_t i = 0; i < lit; ++i) gw::SetActive(FillStars[i], true);
    gw::SetActive(StarCount > 3 ? RateBtn : ThankYouBtn, true);
}

void RatePage::RateClick() {
    gw::Settings::SetString("IsRated", "true");
    if (AdManager* kit = AdManager::instance.get()) kit->OpenStorePage();
    finish();
}

void RatePage::ThankYouClick() {
    gw::Settings::SetString("IsRated", "true");
    finish();
}

void RatePage::finish() {
    // IsRated is already stored when listeners run, so they can read the new state.
    RateSuccessCallBack();
    Close();
}
