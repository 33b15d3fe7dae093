#pragma once

#include "engine/core/EngineSystem.h"
#include "engine/ui/EventSystem.h"

namespace gw {

// Delivers the frame's pointer events at their own step, after input, so
// handlers run before Update.
class UISystem : public EngineSystem {
public:
    const char* systemName() const override { return "ui"; }
    void dispatchPointerEvents() override { events_.process(); }

    EventSystem& eventSystem() { return events_; }

private:
    EventSystem events_;
};

}  // namespace gw
