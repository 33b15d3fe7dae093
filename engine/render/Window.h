#pragma once

#include <memory>

#include "engine/core/EngineSystem.h"
#include "engine/render/EventTranslator.h"
#include "engine/render/GLSurface.h"

namespace gw {

class Engine;

// The game window: pumps SDL's events into input at the platform-events step
// (install it before the input system so they land in the same frame), keeps
// the screen size in step with the drawable, and switches full screen on F11
// or when the game sets Screen::fullScreen.
class Window : public EngineSystem {
public:
    Window(Engine& engine, const WindowConfig& config);
    ~Window() override;
    const char* systemName() const override { return "window"; }
    void pollEvents() override;

    bool isOpen() const { return surface_ != nullptr; }
    const std::shared_ptr<GLSurface>& surface() const { return surface_; }
    // True when swaps wait for the display; otherwise the caller paces frames.
    bool vsync() const { return surface_ && surface_->vsync(); }

private:
    void updateSize();

    std::shared_ptr<GLSurface> surface_;
    EventTranslator events_;
};

}  // namespace gw
