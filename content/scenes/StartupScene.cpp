#include "content/scenes/StartupScene.h"

#include "engine/core/Core.h"

namespace gw::content {

void buildStartupScene(Scene&) {
    // The start-up flow (loading screen, remote configuration, consent) moves
    // in here as it is built; until then the scene holds only its root.
    GameObject::Create("Startup");
}

}  // namespace gw::content
