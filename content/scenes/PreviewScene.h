#pragma once

namespace gw {
class Scene;
}

namespace gw::content {

// A lit stage showing the whole kit: the 14 characters, every zombie kind
// and set, the 20 guns on a rack, the explosives, and a cut-away slice of
// each environment behind, framed by the camera tagged "MainCamera".
void buildPreviewScene(Scene& scene);

}  // namespace gw::content
