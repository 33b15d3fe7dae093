#pragma once

class AdManager;

namespace gw {
class GameObject;
}

namespace gw::content {

// The kit's level-end offers (gift box, watch-to-unlock) and the demo's
// pre-level-fail page on the kit canvas, each hidden until opened, and the
// camera rig that shows the guns on offer (the kit's `Upgrades_N_Camera`).
void buildKitOffersPages(GameObject& kitCanvas, AdManager& kit);

}  // namespace gw::content
