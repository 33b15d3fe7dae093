#pragma once

#include "engine/ads/HouseAdNetwork.h"
#include "engine/render/GLSurface.h"
#include "engine/services/Services.h"

namespace gw {

class Engine;
class FirstFrameLog;
class RenderSystem;
class Window;

struct InstalledSystems {
    Window* window = nullptr;          // null headless, or when no window could be opened
    RenderSystem* renderer = nullptr;  // likewise
    FirstFrameLog* firstFrame = nullptr;  // likewise
};

// Installs the engine's layers in the order the frame loop must call them.
// Headless runs get every layer but the window and the renderer; nothing
// else differs, and nothing asks. The game passes its services and ad tables;
// without them the services run with no remote address and the desktop's ad
// network knows no unit.
InstalledSystems installSystems(Engine& engine, bool headless, const WindowConfig& window = {},
                                const ServicesConfig& services = {}, const HouseAdConfig& ads = {});

}  // namespace gw
