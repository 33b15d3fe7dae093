#pragma once

#include "engine/core/EngineSystem.h"

namespace gw {

// Logs "First frame after N ms" once, when the first frame has been presented,
// counting from the moment the process began (so loading the libraries counts).
// Added after the renderer, whose render step presents the frame.
class FirstFrameLog : public EngineSystem {
public:
    const char* systemName() const override { return "FirstFrameLog"; }
    void render() override;

    // Milliseconds since the process began, as the kernel recorded it.
    static double processAgeMilliseconds();

private:
    bool logged_ = false;
};

}  // namespace gw
