#pragma once

namespace gw {
class Scene;
}

namespace gw::content {

// "0_Menu": the main and settings pages, level selection, the gun showroom,
// the character stage, supplies, and the loading screen into a level.
void buildMenuScene(Scene& scene);

}  // namespace gw::content
