#include "app/Systems.h"

#include "app/FirstFrameLog.h"

#include "engine/anim/AnimationSystem.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/nav/NavigationSystem.h"
#include "engine/net/NetworkSystem.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/render/ParticleSimulation.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Window.h"
#include "engine/services/Services.h"
#include "engine/storage/SettingsSystem.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/UIBatcher.h"
#include "engine/ui/UISystem.h"

namespace gw {

InstalledSystems installSystems(Engine& engine, bool headless, const WindowConfig& windowConfig,
                                const ServicesConfig& services, const HouseAdConfig& ads) {
    InstalledSystems out;
    // Each system runs at the frame steps whose hooks it overrides (see
    // Engine::frame); order matters only within a step: the window's events
    // reach input first.
    if (!headless) {
        out.window = engine.addSystem<Window>(engine, windowConfig);
        if (!out.window->isOpen()) Log::warning("No game window could be opened: running without one");
    }
    engine.addSystem<InputSystem>();
    engine.addSystem<NetworkSystem>();
    // After the network, so a service sees its requests finished in the same step.
    engine.addSystem<Services>(services);
    // The desktop's ad network serves the house ads; its answers come in the download step too.
    engine.addSystem<HouseAdNetwork>(ads);
    engine.addSystem<UISystem>();
    engine.addSystem<PhysicsSystem>();
    engine.addSystem<ParticleSimulation>();
    engine.addSystem<NavigationSystem>();
    engine.addSystem<AnimationSystem>();
    engine.addSystem<AudioSystem>(headless || !out.window || !out.window->isOpen());
    engine.addSystem<TweenSystem>();
    engine.addSystem<SettingsSystem>();
    if (out.window && out.window->isOpen()) {
        out.renderer = engine.addSystem<RenderSystem>(out.window->surface());
        out.renderer->setInterfaceSource(UIBatcher::build);
        out.firstFrame = engine.addSystem<FirstFrameLog>();
    }
    return out;
}

}  // namespace gw
