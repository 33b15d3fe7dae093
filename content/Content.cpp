#include "content/Content.h"

#include "content/scenes/PreviewScene.h"
#include "content/scenes/RenderTestScene.h"
#include "content/scenes/StartupScene.h"
#include "engine/core/SceneManager.h"

namespace gw::content {

void registerAll() {
    static bool done = false;
    if (done) return;
    done = true;
    SceneManager::Register("Startup", 0, buildStartupScene);
    SceneManager::Register("RenderTest", 90, buildRenderTestScene);  // outside the build list
    SceneManager::Register("Preview", 100, buildPreviewScene);
}

}  // namespace gw::content
