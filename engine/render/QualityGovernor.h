#pragma once

#include <optional>
#include <string_view>

namespace gw {

enum class Quality { Auto = 0, High = 1, Medium = 2, Low = 3 };

// How sharp the 3D view is drawn. The presets fix the render scale; Auto
// holds the frame rate: frames that keep coming late lower the scale (never
// below 0.5), and a long run of frames on time feeds it back a step at a
// time. A step down that leaves the frames no quicker (a renderer bound by
// something other than pixels) is taken back, and the scale goes no lower
// until the setting is chosen again. The interface is always drawn at full size.
class QualityGovernor {
public:
    static constexpr float kMinScale = 0.5f;
    static constexpr float kStepDown = 0.1f;
    static constexpr float kStepUp = 0.05f;
    static constexpr double kLateForMs = 500;     // late frames that lower the scale
    static constexpr double kOnTimeForMs = 3000;  // on-time frames that raise it
    static constexpr double kHelpedBy = 0.95;     // a step down must bring the mean frame under this share

    static float presetScale(Quality q);
    static const char* name(Quality q);
    // Stored values outside the list read as Auto, caps other than 30 as 60.
    static Quality fromStored(int value);
    static int capFromStored(int value) { return value == 30 ? 30 : 60; }

    void set(Quality q, int frameCap);
    Quality quality() const { return quality_; }
    int frameCap() const { return cap_; }
    float scale() const { return scale_; }
    double budgetMs() const { return 1000.0 / cap_; }

    // One presented frame, `intervalMs` after the one before.
    void observe(double intervalMs);

private:
    Quality quality_ = Quality::Auto;
    int cap_ = 60;
    float scale_ = 1;
    float floor_ = kMinScale;  // the lowest scale still worth going to
    double lateMs_ = 0, onTimeMs_ = 0;
    // The frames since the last step: their time and number.
    double sinceStepMs_ = 0;
    int sinceStepFrames_ = 0;
    double beforeStepMean_ = 0;  // the mean frame that made the last step down, while it is judged
    bool judging_ = false;
};

}  // namespace gw
