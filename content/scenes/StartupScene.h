#pragma once

namespace gw {
class Scene;
}

namespace gw::content {

// Build position 0: where every launch begins.
void buildStartupScene(Scene& scene);

}  // namespace gw::content
