#include "content/Content.h"

#include "content/SoundsAsset.h"
#include "content/scenes/GameplayScene.h"
#include "content/scenes/KitDemoScenes.h"
#include "content/scenes/MainScene.h"
#include "content/scenes/MenuScene.h"
#include "content/scenes/PreviewScene.h"
#include "content/scenes/RenderTestScene.h"
#include "content/scenes/ShowroomPreviewScene.h"
#include "content/scenes/StartupScene.h"
#include "content/templates/WeaponTemplates.h"
#include "content/templates/ZombieTemplates.h"
#include "engine/core/SceneManager.h"
#include "engine/device/Screen.h"
#include "engine/render/RenderSettings.h"

namespace gw::content {
namespace {

// Each scene builds on the default look: fog and ambient light set by the
// last scene would otherwise show in the next one.
void registerScene(std::string name, int buildIndex, SceneManager::Builder build, SceneManager::Preparer prepare = {}) {
    SceneManager::Register(std::move(name), buildIndex, [build = std::move(build)](Scene& s) {
        RenderSettings::reset();
        build(s);
    }, std::move(prepare));
}

// A level's build would otherwise stop to synthesise the sounds it plays;
// a background load makes them first, a clip a frame, so the loading bar moves.
void registerGameplayScene(const char* name, int buildIndex, Environment environment) {
    registerScene(name, buildIndex, [environment](Scene& s) { buildGameplayScene(s, environment); },
                  [name] { return SoundsAsset::prepareGameplayClips(name); });
}

}  // namespace

void registerAll() {
    // A landscape game: a narrower window keeps the 16:9 layout, with bars above and below.
    Screen::minimumAspect(16.f / 9.f);
    static bool done = false;
    if (done) return;
    done = true;
    registerZombieTemplates();
    registerWeaponTemplates();
    registerScene("Startup", 0, buildStartupScene);
    registerScene("0_Menu", 1, buildMenuScene);
    registerGameplayScene("Haunted School", 2, Environment::School);
    registerGameplayScene("Haunted Ship", 3, Environment::Ship);
    registerGameplayScene("Haunted Train Station", 4, Environment::Station);
    registerScene("MenuSample", 5, buildMenuSampleScene);
    registerScene("LevelSelectionSample", 6, buildLevelSelectionSampleScene);
    registerScene("UpgradeSample", 7, buildUpgradeSampleScene);
    registerScene("InGameSample", 8, buildInGameSampleScene);
    registerScene("AdsCheckPage", 9, buildAdsCheckPageScene);
    registerScene("main", 10, buildMainScene);
    registerScene("RenderTest", 90, buildRenderTestScene);  // outside the build list
    registerScene("Preview", 100, buildPreviewScene);
    // The menu's 3D sets, also outside the build list.
    registerScene("MenuShowroomPreview", 101, [](Scene& s) { buildShowroomPreviewScene(s, ShowroomView::Menu, 0); });
    registerScene("GunShowroomPreview", 102, [](Scene& s) { buildShowroomPreviewScene(s, ShowroomView::Gun); });
    registerScene("GunShowroomPreviewMid", 103, [](Scene& s) { buildShowroomPreviewScene(s, ShowroomView::Gun, 9); });
    registerScene("CharacterStagePreview", 104, [](Scene& s) { buildShowroomPreviewScene(s, ShowroomView::Character); });
}

}  // namespace gw::content
