#pragma once

namespace gw {
class Scene;
}

namespace gw::content {

// A small lit yard for checking the renderer: boxes and spheres under a
// moon, a lantern's point light, fog, a glowing and a see-through object, and
// a monitor showing a second camera's render target.
void buildRenderTestScene(Scene& scene);

}  // namespace gw::content
