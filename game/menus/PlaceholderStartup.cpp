/*
 * Fills a bar over loadSeconds while a timer of the same length runs towards loading the menu
 * scene.
 */
#include "game/menus/PlaceholderStartup.h"

#include <algorithm>

#include "engine/ui/Image.h"

void PlaceholderStartup::Start() { Invoke("LoadMenu", loadSeconds); }

void PlaceholderStartup::Update() {
    elapsed_ += gw::Time::deltaTime();
    if (gw::Image* bar = LoadingBar.get()) bar->fillAmount(std::min(1.f, elapsed_ / loadSeconds));
}

void PlaceholderStartup::LoadMenu() { gw::SceneManager::LoadScene("0_Menu"); }
