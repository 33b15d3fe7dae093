/*
 * Sets up a camera and a canvas with a title, a status line and one button, all served by a single
 * menu component on the canvas.
 */
#include "content/scenes/MenuPlaceholderScene.h"

#include "content/scenes/UiPieces.h"
#include "engine/ui/Text.h"
#include "engine/core/Core.h"
#include "engine/render/Camera.h"
#include "game/menus/PlaceholderMenu.h"

namespace gw::content {

void buildMenuPlaceholderScene(Scene&) {
    GameObject* cam = GameObject::Create("Main Camera");
    cam->tag = "MainCamera";
    cam->AddComponent<Camera>()->backgroundColor = Color(0.05f, 0.03f, 0.04f, 1);
    GameObject* canvas = UiPieces::canvas("Canvas");
    auto* menu = canvas->AddComponent<PlaceholderMenu>();
    UiPieces::text(*canvas, "Title", "GRAVEWAKE", {0.5f, 0.5f}, {0, 200}, {900, 120}, 96, TextAnchor::MiddleCenter,
                  Color(0.8f, 0.12f, 0.08f, 1));
    // Starts blank; the menu keeps the reference and can write to it later.
    menu->Text_Status = UiPieces::text(*canvas, "Text_Status", "", {0.5f, 0.5f}, {0, 40}, {900, 120}, 30);
    // The canvas is also the target, since PlaceholderMenu lives there.
    UiPieces::button(*canvas, *canvas, "PlayNext", "PLAY", {0.5f, 0.5f}, {0, -120}, {320, 90});
}

}  // namespace gw::content
