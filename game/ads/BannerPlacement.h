#pragma once

#include "engine/core/Core.h"

namespace gw {
class Image;
class Text;
}  // namespace gw

// Components a page carries so the ads follow what is on screen, with no page
// code of their own. Each enable or disable makes one facade request, which
// the facade's gates may drop; without a facade nothing happens.

// The bottom banner goes while the page is up (its view is destroyed) and a
// fresh one is asked for when the page goes.
class HideBanner : public gw::Behaviour {
    GW_COMPONENT(HideBanner, gw::Behaviour)
public:
    void OnEnable() override;
    void OnDisable() override;
};

// A medium rectangle at the top left while the page is up.
class RectBannerController : public gw::Behaviour {
    GW_COMPONENT(RectBannerController, gw::Behaviour)
public:
    void OnEnable() override;
    void OnDisable() override;
};

// A native-ad panel opened and closed by scene bindings.
class NativeAdHandler : public gw::Behaviour {
    GW_COMPONENT(NativeAdHandler, gw::Behaviour)
public:
    static inline gw::Ref<NativeAdHandler> Instance;
    gw::Ref<gw::Image> NativeAdImg;
    gw::Ref<gw::Text> HeadingTxt, DescriptionTxt;

    static void Operations(gw::OperationList<NativeAdHandler>& ops);
    void Awake() override;
    void Open();
    void Close();
};

// The "ad break" notice shown before a full-screen ad.
class AdBreakPopHandler : public gw::Behaviour {
    GW_COMPONENT(AdBreakPopHandler, gw::Behaviour)
public:
    static inline gw::Ref<AdBreakPopHandler> Instance;
    bool IsOpened = false;

    static void Operations(gw::OperationList<AdBreakPopHandler>& ops);
    void Awake() override;
    void Open();
    void Close();
};

// On the very first start, takes the display out of full screen and back a
// second later. On the desktop the player's window mode is theirs: full
// screen there is a phone's immersive mode, so it only acts on a phone or tablet.
class FullScreenController : public gw::Behaviour {
    GW_COMPONENT(FullScreenController, gw::Behaviour)
public:
    static constexpr const char* kDoneKey = "EnableFullScreen";

    void Awake() override;
    void ShowFullScreen();
};
