#pragma once

#include <functional>

#include "engine/core/EngineSystem.h"

namespace gw {

// Logs "First frame after N ms" once, when the first frame has been presented,
// counting from the moment the process began (so loading the libraries counts).
// Added after the renderer, whose render step presents the frame.
class FirstFrameLog : public EngineSystem {
public:
    const char* systemName() const override { return "FirstFrameLog"; }
    void render() override;
    // Work that may wait until the player sees something: run once, right
    // after the line is logged.
    void then(std::function<void()> work) { then_ = std::move(work); }

    // Milliseconds since the process began, as the kernel recorded it.
    static double processAgeMilliseconds();

private:
    bool logged_ = false;
    std::function<void()> then_;
};

}  // namespace gw
