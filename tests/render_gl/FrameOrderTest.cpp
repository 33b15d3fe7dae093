// The frame's steps with the window and the renderer the headless order
// test cannot install.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "app/FirstFrameLog.h"
#include "app/Systems.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/Window.h"

using namespace gw;

namespace {

using Trace = std::vector<std::pair<FrameStep, std::string>>;

WindowConfig smallHiddenWindow() {
    WindowConfig window;
    window.width = 320;
    window.height = 240;
    window.vsync = false;
    window.hidden = true;
    return window;
}

Trace traceFrame(bool headless) {
    EngineConfig config;
    config.frameTime = config.fixedDeltaTime;  // one fixed step a frame
    Engine engine(config);
    const InstalledSystems s = installSystems(engine, headless, smallHiddenWindow());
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
            expected.insert(expected.begin() + std::ptrdiff_t(i) + 1, {{FrameStep::Render, "render"}, {FrameStep::Render, "FirstFrameLog"}});
            break;
        }
    EXPECT_EQ(windowed, expected);
}

// The start-up time is read off this line: once, after the first frame is on screen.
TEST(FrameOrderWindowed, the_first_presented_frame_is_logged_once_with_the_time_since_the_process_began) {
    Engine engine;
    const InstalledSystems s = installSystems(engine, false, smallHiddenWindow());
    if (!s.renderer) GTEST_SKIP() << "no display to open a window on";
    ASSERT_TRUE(s.firstFrame);
    // The work put off until then runs once, after the line.
    int runs = 0;
    bool afterTheLine = false;
    s.firstFrame->then([&] {
        ++runs;
        afterTheLine = Log::capturedContains("First frame after ");
    });
    engine.runFrames(3);
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(afterTheLine);
    std::vector<std::string> lines;
    for (const auto& l : Log::captured())
        if (l.text.starts_with("First frame after ")) lines.push_back(l.text);
    ASSERT_EQ(lines.size(), 1u);
    const std::string ms = lines[0].substr(18, lines[0].size() - 18 - 3);
    EXPECT_TRUE(lines[0].ends_with(" ms")) << lines[0];
    EXPECT_FALSE(ms.empty());
    EXPECT_EQ(ms.find_first_not_of("0123456789"), std::string::npos) << lines[0];
}
