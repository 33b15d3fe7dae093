#include "content/Content.h"

#include "content/scenes/GameplayScene.h"
#include "content/scenes/MenuPlaceholderScene.h"
#include "content/scenes/PreviewScene.h"
#include "content/scenes/RenderTestScene.h"
#include "content/scenes/StartupScene.h"
#include "content/templates/WeaponTemplates.h"
#include "content/templates/ZombieTemplates.h"
#include "engine/core/SceneManager.h"
#include "engine/device/Screen.h"

namespace gw::content {

void registerAll() {
    // A landscape game: a narrower window keeps the 16:9 layout, with bars above and below.
    Screen::minimumAspect(16.f / 9.f);
    static bool done = false;
    if (done) return;
    done = true;
    registerZombieTemplates();
    registerWeaponTemplates();
    SceneManager::Register("Startup", 0, buildStartupScene);
    SceneManager::Register("0_Menu", 1, buildMenuPlaceholderScene);
    SceneManager::Register("Haunted School", 2, [](Scene& s) { buildGameplayScene(s, Environment::School); });
    SceneManager::Register("Haunted Ship", 3, [](Scene& s) { buildGameplayScene(s, Environment::Ship); });
    SceneManager::Register("Haunted Train Station", 4, [](Scene& s) { buildGameplayScene(s, Environment::Station); });
    SceneManager::Register("RenderTest", 90, buildRenderTestScene);  // outside the build list
    SceneManager::Register("Preview", 100, buildPreviewScene);
}

}  // namespace gw::content
