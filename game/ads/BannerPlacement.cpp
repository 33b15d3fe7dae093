/*
 * Turns the enabling and disabling of page objects into ad requests, and shows or hides two
 * panels. The banner components hold no state and only call the facade, while the two panel
 * handlers publish themselves as Instance and switch their own object on and off.
 * FullScreenController stands apart and uses a stored key to do its work once.
 */
#include "game/ads/BannerPlacement.h"

#include "engine/device/Device.h"
#include "engine/device/Screen.h"
#include "engine/storage/Settings.h"
#include "game/ads/AD_Wrapper.h"

namespace {
// Looked up on every call, and null when no facade is registered, so callers must check.
AD_Wrapper* facade() { return AD_Wrapper::instance.get(); }
}  // namespace

void HideBanner::OnEnable() {
    if (AD_Wrapper* ads = facade()) ads->HideBanner();
}

void HideBanner::OnDisable() {
    if (AD_Wrapper* ads = facade()) ads->ShowBanner(gw::AdPosition::Bottom, gw::AdSize::Banner);
}

void RectBannerController::OnEnable() {
    if (AD_Wrapper* ads = facade()) ads->ShowMREC(gw::AdPosition::TopLeft, gw::AdSize::MediumRectangle);
}

void RectBannerController::OnDisable() {
    if (AD_Wrapper* ads = facade()) ads->HideMREC();
}

void NativeAdHandler::Operations(gw::OperationList<NativeAdHandler>& ops) {
    ops("Open", &NativeAdHandler::Open)("Close", &NativeAdHandler::Close);
}

void NativeAdHandler::Awake() {
    Instance = this;
    gameObject()->SetActive(false);
}

void NativeAdHandler::Open() {
    gw::Log::info("------- NativeAdHandler Open");
    gameObject()->SetActive(true);
}

void NativeAdHandler::Close() {
    gw::Log::info("------- NativeAdHandler Close");
    gameObject()->SetActive(false);
}

void AdBreakPopHandler::Operations(gw::OperationList<AdBreakPopHandler>& ops) {
    ops("Open", &AdBreakPopHandler::Open)("Close", &AdBreakPopHandler::Close);
}

void AdBreakPopHandler::Awake() {
    Instance = this;
    // Going through Close keeps IsOpened in step with the hidden object from the start.
    Close();
}

void AdBreakPopHandler::Open() {
    gw::Log::info("---- AdBreakPop Open");
    IsOpened = true;
    gameObject()->SetActive(true);
}

void AdBreakPopHandler::Close() {
    gw::Log::info("---- AdBreakPop Close");
    IsOpened = false;
    gameObject()->SetActive(false);
}

void FullScreenController::Awake() {
    // The key is written only in ShowFullScreen, so a run that ends within the one-second wait
    // repeats the sequence next time.
    if (gw::Settings::GetInt(kDoneKey, 0) != 0) return;
    if (!gw::Device::isMobile()) return;
    gw::Screen::fullScreen(false);
    InvokeAfter(1.f, [this] { ShowFullScreen(); });
}

void FullScreenController::ShowFullScreen() {
    gw::Screen::fullScreen(true);
    gw::Settings::SetInt(kDoneKey, 1);
}
