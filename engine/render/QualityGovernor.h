#pragma once

#include <optional>
#include <string_view>

namespace gw {

enum class Quality { Auto = 0, High = 1, Medium = 2, Low = 3 };

// How sharp the 3D view is drawn. The presets fix the render scale; Auto
// holds the frame rate: frames that keep coming late lower the scale (never
// below 0.5), and a long run of frames on time feeds it back a step at a
// time. The interface is always drawn at full size.
class QualityGovernor {
public:
    static constexpr float kMinScale = 0.5f;
    static constexpr float kStepDown = 0.1f;
    static constexpr float kStepUp = 0.05f;
    static constexpr double kLateForMs = 500;     // late frames that lower the scale
    static constexpr double kOnTimeForMs = 3000;  // on-time frames that raise it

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
    double lateMs_ = 0, onTimeMs_ = 0;
};

}  // namespace gw
