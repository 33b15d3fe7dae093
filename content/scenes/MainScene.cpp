/*
 * Builds a dark camera and a canvas with a banner, a caption and a loading bar, then hands the
 * bar's fill image to the component that drives it.
 */
#include "content/scenes/MainScene.h"

#include "content/kit/Icons.h"
#include "content/scenes/UiPieces.h"
#include "engine/core/Core.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/menus/MenuOpener.h"

namespace gw::content {

void buildMainScene(Scene&) {
    GameObject* cam = GameObject::Create("Main Camera");
    cam->tag = "MainCamera";
    cam->AddComponent<Camera>()->backgroundColor = Color(0.02f, 0.015f, 0.02f, 1);
    GameObject* canvas = UiPieces::canvas("MainCanvas");
    // The same shade as the camera's background, so screen and clear colour match.
    GameObject* screen = UiPieces::fill(*canvas, "Loading", Color(0.02f, 0.015f, 0.02f, 1));
    Image* banner = UiPieces::picture(*screen, "Banner", {0.5f, 0.5f}, {0, 150}, {600, 112}, Icons::titleBanner("GRAVEWAKE", kUiBlood));
    banner->raycastTarget = false;
    UiPieces::text(*screen, "Text_Loading", "LOADING...", {0.5f, 0.5f}, {0, -10}, {600, 60}, 40, TextAnchor::MiddleCenter, kUiBone);
    // MenuOpener sits on the screen object, so switching that object off would stop it too.
    screen->AddComponent<MenuOpener>()->fillImage = UiPieces::loadingBar(*screen, {0.5f, 0.5f}, {0, -90}, {640, 26});
}

}  // namespace gw::content
