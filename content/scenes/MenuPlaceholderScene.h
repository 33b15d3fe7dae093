#pragma once

namespace gw {
class Scene;
}

namespace gw::content {

// "0_Menu" until the real menus arrive.
void buildMenuPlaceholderScene(Scene& scene);

}  // namespace gw::content
