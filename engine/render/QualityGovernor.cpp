/*
 * Chooses the render scale from a preset or, in Auto, from measured frame times. observe() gathers
 * late and on-time milliseconds, and enough of either moves the scale one step and restarts the
 * counts. After a step down it judges the next half second before going lower. set() starts all of
 * this afresh.
 */
#include "engine/render/QualityGovernor.h"

#include <algorithm>

namespace gw {

float QualityGovernor::presetScale(Quality q) {
    switch (q) {
        case Quality::High: return 1;
        case Quality::Medium: return 0.75f;
        case Quality::Low: return kMinScale;
        case Quality::Auto: break;
    }
    // Auto has no scale of its own, so switching to it from a preset starts at full size.
    return 1;
}

const char* QualityGovernor::name(Quality q) {
    switch (q) {
        case Quality::Auto: return "AUTO";
        case Quality::High: return "HIGH";
        case Quality::Medium: return "MEDIUM";
        case Quality::Low: return "LOW";
    }
    return "AUTO";
}

Quality QualityGovernor::fromStored(int value) {
    return value >= 0 && value <= int(Quality::Low) ? Quality(value) : Quality::Auto;
}

void QualityGovernor::set(Quality q, int frameCap) {
    // Auto keeps the scale it has found; a preset says what it is.
    if (q != Quality::Auto || quality_ != Quality::Auto) scale_ = presetScale(q);
    quality_ = q;
    cap_ = capFromStored(frameCap);
    lateMs_ = onTimeMs_ = 0;
    floor_ = kMinScale;
    sinceStepMs_ = 0;
    sinceStepFrames_ = 0;
    judging_ = false;
}

void QualityGovernor::observe(double intervalMs) {
    // Written as a negation so that a NaN interval is rejected too.
    if (quality_ != Quality::Auto || !(intervalMs > 0)) return;
    // A fifth over the budget is a missed frame, not jitter.
    if (intervalMs > budgetMs() * 1.2) {
        lateMs_ += intervalMs;
        onTimeMs_ = 0;
    } else {
        onTimeMs_ += intervalMs;
        // Good frames pay off lateness, so scattered slow ones do not add up to a step.
        lateMs_ = std::max(0.0, lateMs_ - intervalMs);
    }
    sinceStepMs_ += intervalMs;
    ++sinceStepFrames_;
    const double mean = sinceStepMs_ / sinceStepFrames_;
    auto stepped = [this] {
        lateMs_ = onTimeMs_ = 0;
        sinceStepMs_ = 0;
        sinceStepFrames_ = 0;
    };
    if (judging_ && sinceStepMs_ >= kLateForMs) {
        judging_ = false;
        // With a mean of 25 ms before the step, the new mean may be at most 23.75 ms for the lower
        // scale to stay.
        if (mean > beforeStepMean_ * kHelpedBy) {
            // Fewer pixels bought no time: back to where it was, and no lower.
            scale_ = std::min(1.f, scale_ + kStepDown);
            floor_ = scale_;
            stepped();
            return;
        }
    }
    // The small tolerance absorbs float error from repeated steps of 0.1, which could otherwise
    // block the last one down to the floor.
    if (lateMs_ >= kLateForMs && !judging_ && scale_ - kStepDown >= floor_ - 1e-4f) {
        beforeStepMean_ = mean;
        judging_ = true;
        scale_ = std::max(kMinScale, scale_ - kStepDown);
        stepped();
    } else if (onTimeMs_ >= kOnTimeForMs) {
        scale_ = std::min(1.f, scale_ + kStepUp);
        judging_ = false;
        stepped();
    }
}

}  // namespace gw
