#include "app/Systems.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Window.h"

namespace gw {

InstalledSystems installSystems(Engine& engine, bool headless, const WindowConfig& windowConfig) {
    InstalledSystems out;
    // Order: window, input, interface events, physics, navigation,
    // animation, audio, tweens, renderer.
    if (!headless) {
        out.window = engine.addSystem<Window>(engine, windowConfig);
        if (!out.window->isOpen()) Log::warning("No game window could be opened: running without one");
    }
    engine.addSystem<InputSystem>();
    if (out.window && out.window->isOpen()) {
        out.renderer = engine.addSystem<RenderSystem>(out.window->surface());
        // The interface pass joins here: out.renderer->setInterfaceSource(UIBatcher::build);
    }
    return out;
}

}  // namespace gw
