#include "game/uianim/ImageFillControllernew.h"

#include <algorithm>

#include "engine/ui/Image.h"
#include "game/ads/AD_Wrapper.h"
#include "game/ads/adapters/AdmobSplash.h"

void ImageFillControllernew::Awake() {
    // The bar sits in the loading screen's canvas, which goes across the load
    // with it.
    gw::GameObject* root = gameObject();
    while (root->parent()) root = root->parent();
    DontDestroyOnLoad(root);
}

void ImageFillControllernew::setFill(float v) {
    if (gw::Image* img = fillImage.get()) {
        img->fillAmount(v);
    } else if (!reported_) {
        reported_ = true;
        gw::Log::errorf("'{}' fills a bar but has no fill image", gameObject()->name);
    }
}

void ImageFillControllernew::OnEnable() {
    initialFillValue = 0;
    setFill(0);
    isFilling = true;
    fillStartTime = gw::Time::time();
}

void ImageFillControllernew::Update() {
    // A pause left over from the scene before must not stall the bar; one a
    // full-screen ad holds is not left over, and the bar waits for it.
    const AdmobSplash* ads = AdmobSplash::Single();
    if (!ads || !ads->isWaiting) gw::Time::timeScale(1);
    if (!isFilling) return;
    const float elapsed = gw::Time::time() - fillStartTime;
    if (elapsed < fillingTime) {
        const float t = std::clamp(elapsed / fillingTime, 0.f, 1.f);
        setFill(initialFillValue + t * (targetFillValue - initialFillValue));
        return;
    }
    setFill(targetFillValue);
    isFilling = false;
    gameObject()->SetActive(false);
    if (AD_Wrapper* ads = AD_Wrapper::instance.get()) ads->ShowBanner(gw::AdPosition::Bottom, gw::AdSize::Banner);
    gw::Log::info("SHOW OPEN");
}
