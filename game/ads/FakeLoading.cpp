/*
 * Fills a bar from 0 to its target over fillingTime seconds, then hides the screen and moves on to
 * the next scene. Each enable restarts the clock, Update moves the bar, and complete runs the
 * closing steps in order: interstitial, Action listeners, banner, and the delayed scene load.
 */
#include "game/ads/FakeLoading.h"

#include <algorithm>

#include "engine/core/SceneManager.h"
#include "engine/ui/Image.h"
#include "game/ads/AD_Wrapper.h"

void FakeLoading::OnEnable() {
    initialFillValue = 0;
    if (gw::Image* bar = fillSlider.get()) bar->fillAmount(0);
    isFilling = true;
    fillStartTime = gw::Time::time();
}

void FakeLoading::Update() {
    if (!isFilling) return;
    const float elapsed = gw::Time::time() - fillStartTime;
    if (elapsed >= fillingTime) {
        complete();
        return;
    }
    gw::Image* bar = fillSlider.get();
    // The time check comes first, so loading still completes when there is no bar.
    if (!bar || bar->fillAmount() == targetFillValue) return;
    // With the defaults, 2 s of 5 gives t = 0.4 and a fill of 0.4.
    const float t = fillingTime > 0 ? std::clamp(elapsed / fillingTime, 0.f, 1.f) : 1.f;
    bar->fillAmount(initialFillValue + t * (targetFillValue - initialFillValue));
}

void FakeLoading::complete() {
    if (gw::Image* bar = fillSlider.get()) bar->fillAmount(targetFillValue);
    gameObject()->SetActive(false);
    if (ShowInterOnDisable)
        if (AD_Wrapper* ads = AD_Wrapper::instance.get()) ads->ShowInterstitial();
    Action();
    if (AD_Wrapper* ads = AD_Wrapper::instance.get()) ads->ShowBanner(gw::AdPosition::Bottom, gw::AdSize::Banner);
    // Timed calls keep running on an inactive object.
    InvokeAfter(0.1f, [this] { InvokeScene(); });
    isFilling = false;
}

void FakeLoading::InvokeScene() { gw::SceneManager::LoadScene("main"); }
