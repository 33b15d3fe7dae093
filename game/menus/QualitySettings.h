#pragma once

#include "engine/core/Core.h"

namespace gw {
class Text;
}

// The settings page's two graphics switches: the 3D view's quality (auto,
// high, medium, low) and the frame cap (60, or 30 to save the battery).
// Both are stored and reach the renderer at once; the game applies them at
// start too (Apply).
class QualitySettings : public gw::Behaviour {
    GW_COMPONENT(QualitySettings, gw::Behaviour)
public:
    gw::Ref<gw::Text> QualityTxt, FrameCapTxt;

    static void Operations(gw::OperationList<QualitySettings>& ops) {
        ops("CycleQuality", &QualitySettings::CycleQuality)("ToggleFrameCap", &QualitySettings::ToggleFrameCap);
    }
    // The stored setting to the running renderer, if there is one.
    static void Apply();

    void OnEnable() override { showValues(); }
    void CycleQuality();
    void ToggleFrameCap();

private:
    void showValues();
};
