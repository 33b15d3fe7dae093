#include <gtest/gtest.h>

#include "engine/render/QualityGovernor.h"

namespace gw {
namespace {

void frames(QualityGovernor& g, int n, double ms) {
    for (int i = 0; i < n; ++i) g.observe(ms);
}

TEST(QualityGovernor, presets_fix_the_scale_and_ignore_the_frame_times) {
    const struct {
        Quality q;
        float scale;
    } cases[] = {{Quality::High, 1}, {Quality::Medium, 0.75f}, {Quality::Low, 0.5f}};
    for (const auto& c : cases) {
        QualityGovernor g;
        g.set(c.q, 60);
        frames(g, 600, 50);
        EXPECT_EQ(g.scale(), c.scale) << QualityGovernor::name(c.q);
    }
}

// Frames that cost what their pixels do: `fullMs` at full size.
void pixelBound(QualityGovernor& g, int n, double fullMs) {
    for (int i = 0; i < n; ++i) g.observe(fullMs * g.scale() * g.scale());
}

TEST(QualityGovernor, auto_steps_down_on_late_frames_never_below_half_and_back_up_on_time) {
    QualityGovernor g;
    g.set(Quality::Auto, 60);
    frames(g, 19, 25);  // 475 ms late: not yet
    EXPECT_EQ(g.scale(), 1);
    frames(g, 1, 25);
    EXPECT_FLOAT_EQ(g.scale(), 0.9f);
    g.set(Quality::Auto, 60);  // chosen again: Auto keeps the scale it found
    EXPECT_FLOAT_EQ(g.scale(), 0.9f);
    pixelBound(g, 1000, 100);
    EXPECT_FLOAT_EQ(g.scale(), QualityGovernor::kMinScale);
    // Jitter around the budget is not lateness; three seconds on time give a step back.
    frames(g, 179, 16.7);
    EXPECT_FLOAT_EQ(g.scale(), QualityGovernor::kMinScale);
    frames(g, 2, 16.7);
    EXPECT_FLOAT_EQ(g.scale(), 0.55f);
    // A few late frames among on-time ones drain away.
    for (int i = 0; i < 100; ++i) frames(g, 1, i % 4 ? 16 : 25);
    EXPECT_GE(g.scale(), 0.55f);
}

TEST(QualityGovernor, a_step_down_that_buys_no_time_is_taken_back_and_not_tried_again) {
    QualityGovernor g;
    g.set(Quality::Auto, 60);
    frames(g, 20, 25);
    EXPECT_FLOAT_EQ(g.scale(), 0.9f);
    frames(g, 20, 25);  // no quicker at 0.9
    EXPECT_FLOAT_EQ(g.scale(), 1);
    frames(g, 200, 25);
    EXPECT_FLOAT_EQ(g.scale(), 1);
    // Chosen again, it tries once more; frames that shrink with the pixels keep the step.
    g.set(Quality::Auto, 60);
    frames(g, 20, 25);
    pixelBound(g, 25, 25);
    EXPECT_FLOAT_EQ(g.scale(), 0.8f);
}

TEST(QualityGovernor, the_thirty_cap_has_its_own_budget_and_stored_values_read_safely) {
    QualityGovernor g;
    g.set(Quality::Auto, 30);
    frames(g, 100, 30);  // on time at 30 a second
    EXPECT_EQ(g.scale(), 1);
    EXPECT_EQ(QualityGovernor::fromStored(2), Quality::Medium);
    EXPECT_EQ(QualityGovernor::fromStored(7), Quality::Auto);
    EXPECT_EQ(QualityGovernor::fromStored(-1), Quality::Auto);
    EXPECT_EQ(QualityGovernor::capFromStored(30), 30);
    EXPECT_EQ(QualityGovernor::capFromStored(45), 60);
}

}  // namespace
}  // namespace gw
