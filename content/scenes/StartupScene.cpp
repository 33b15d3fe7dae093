#include "content/scenes/StartupScene.h"

#include "content/scenes/UiPieces.h"
#include "engine/core/Core.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteFactory.h"
#include "engine/ui/Text.h"
#include "game/menus/PlaceholderStartup.h"

namespace gw::content {

void buildStartupScene(Scene&) {
    // The start-up flow (remote configuration, consent) moves in here as it
    // is built; until then a loading bar leads to the menu.
    GameObject::Create("Startup");
    GameObject* cam = GameObject::Create("Main Camera");
    cam->tag = "MainCamera";
    cam->AddComponent<Camera>()->backgroundColor = Color(0.03f, 0.02f, 0.03f, 1);
    GameObject* canvas = UiPieces::canvas("Canvas");
    UiPieces::text(*canvas, "Title", "GRAVEWAKE", {0.5f, 0.5f}, {0, 120}, {900, 120}, 96, TextAnchor::MiddleCenter,
                  Color(0.8f, 0.12f, 0.08f, 1));
    UiPieces::text(*canvas, "Text_Loading", "Loading...", {0.5f, 0.5f}, {0, -40}, {600, 50}, 30);
    UiPieces::panel(*canvas, "LoadingBarBack", {0.5f, 0.5f}, {0, -110}, {640, 28}, Color(0.15f, 0.15f, 0.17f, 1));
    RectTransform* bar = RectTransform::Create("LoadingBar", canvas);
    bar->sizeDelta = {632, 20};
    bar->anchoredPosition({0, -110});
    auto* img = bar->gameObject()->AddComponent<Image>();
    img->sprite = SpriteFactory::white();
    img->type = Image::Type::Filled;
    img->fillMethod = Image::FillMethod::Horizontal;
    img->fillAmount(0);
    img->color = Color(0.7f, 0.1f, 0.07f, 1);
    canvas->AddComponent<PlaceholderStartup>()->LoadingBar = img;
}

}  // namespace gw::content
