/*
 * Starts loading the menu scene in the background and copies its progress to the bar each frame.
 */
#include "game/menus/MenuOpener.h"

#include "engine/core/SceneManager.h"
#include "engine/ui/Image.h"

void MenuOpener::Start() { load_ = gw::SceneManager::LoadSceneAsync("0_Menu"); }

void MenuOpener::Update() {
    if (gw::Image* img = fillImage.get(); img && load_) img->fillAmount(load_->progress());
}
