#pragma once

#include "engine/core/EngineSystem.h"
#include "engine/ui/EventSystem.h"

namespace gw {

// Delivers the frame's pointer events at the platform-events step, so
// handlers run before Update. Register it after the InputSystem.
class UISystem : public EngineSystem {
public:
    const char* systemName() const override { return "ui"; }
    void pollEvents() override { events_.process(); }

    EventSystem& eventSystem() { return events_; }

private:
    EventSystem events_;
};

}  // namespace gw
