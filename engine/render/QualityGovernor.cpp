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
}

void QualityGovernor::observe(double intervalMs) {
    if (quality_ != Quality::Auto || !(intervalMs > 0)) return;
    // A fifth over the budget is a missed frame, not jitter.
    if (intervalMs > budgetMs() * 1.2) {
        lateMs_ += intervalMs;
        onTimeMs_ = 0;
    } else {
        onTimeMs_ += intervalMs;
        lateMs_ = std::max(0.0, lateMs_ - intervalMs);
    }
    if (lateMs_ >= kLateForMs) {
        scale_ = std::max(kMinScale, scale_ - kStepDown);
        lateMs_ = onTimeMs_ = 0;
    } else if (onTimeMs_ >= kOnTimeForMs) {
        scale_ = std::min(1.f, scale_ + kStepUp);
        onTimeMs_ = 0;
    }
}

}  // namespace gw
