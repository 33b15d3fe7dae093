#pragma once

namespace gw {
class Scene;
}

namespace gw::content {

// What a preview of the menu's 3D sets looks at.
enum class ShowroomView { Menu, Gun, Character };

// The gun showroom and the character stage as the menu builds them, lit by
// the menu's look, with the showroom camera at the menu view (Menu), at the
// camera point of gun `index` with that gun shown (Gun), or the stage shown
// with character `index` at rest (Character). 0-based indices; none means
// the stored selection, so `--char N` or "pref set SelectedGun N" picks it.
void buildShowroomPreviewScene(Scene& scene, ShowroomView view, int index = -1);

}  // namespace gw::content
