#pragma once

namespace gw {
class Scene;
}

namespace gw::content {

// "main": the loading screen the fake-loading screen ends in, opening the menu.
void buildMainScene(Scene& scene);

}  // namespace gw::content
