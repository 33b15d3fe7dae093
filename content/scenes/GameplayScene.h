#pragma once

namespace gw {
class Scene;
}

namespace gw::content {

enum class Environment { School, Ship, Station };

// The three gameplay scenes: the environment's arena with its navigation
// colliders, the scene controller with the 14 characters, 20 levels and 20
// start poses from the level table, the zombie templates, a smoke ring and
// the display that starts the level.
void buildGameplayScene(Scene& scene, Environment environment);

}  // namespace gw::content
