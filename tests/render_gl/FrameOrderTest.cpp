// The frame's steps with the window and the renderer the headless order
// test cannot install.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "app/Systems.h"
#include "engine/core/Engine.h"
#include "engine/render/Window.h"

using namespace gw;

namespace {

using Trace = std::vector<std::pair<FrameStep, std::string>>;

Trace traceFrame(bool headless) {
    EngineConfig config;
    config.frameTime = config.fixedDeltaTime;  // one fixed step a frame
    Engine engine(config);
    WindowConfig window;
    window.width = 320;
    window.height = 240;
    window.vsync = false;
    window.hidden = true;
    const InstalledSystems s = installSystems(engine, headless, window);
    if (!headless && !s.renderer) return {};
    engine.runFrames(3);
    Trace trace;
    engine.observeSteps([&](FrameStep step, const char* who) { trace.emplace_back(step, who); });
    engine.frame();
    return trace;
}

}  // namespace

TEST(FrameOrderWindowed, the_window_polls_before_input_and_the_renderer_draws_after_the_audio_commit) {
    const Trace windowed = traceFrame(false);
    if (windowed.empty()) GTEST_SKIP() << "no display to open a window on";
    // Everything else is the headless order, which the app suite pins.
    Trace expected = traceFrame(true);
    ASSERT_FALSE(expected.empty());
    expected.insert(expected.begin(), {FrameStep::PlatformEvents, "window"});
    for (size_t i = 0; i < expected.size(); ++i)
        if (expected[i].first == FrameStep::AudioCommit) {
            expected.insert(expected.begin() + std::ptrdiff_t(i) + 1, {FrameStep::Render, "render"});
            break;
        }
    EXPECT_EQ(windowed, expected);
}
