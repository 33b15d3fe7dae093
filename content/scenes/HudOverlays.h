#pragma once

#include <vector>

namespace gw {
class GameObject;
}

namespace gw::content {

// The sight picture of a zoomed gun without a scope (the player's
// Allassaultgunszoom, element 0): a holographic sight's window and red dot
// over the middle of the screen, drawn behind the rest of the canvas and
// taking no touches. Built inactive; the zoom shows it.
GameObject* buildAssaultZoomOverlay(GameObject& canvas);

// The minimap at the upper left of the canvas, under the health and magazine
// counters (24 px in, 124 px down, 200 px square), the player's arrow in its
// middle pointing up. It shows what a camera high above each of `follows`
// sees of the map-marker layer, turning with it; only the active one of them
// draws, so every playable character can carry one. Returns the panel
// ("Minimap").
GameObject* buildMinimap(GameObject& canvas, const std::vector<GameObject*>& follows);
GameObject* buildMinimap(GameObject& canvas, GameObject& follow);

// The arena as the minimap draws it: its floor with a grid and the
// footprints of its walls, on the map-marker layer (the main view never
// draws it). Under `arena`, so it comes and goes with it.
GameObject* buildMinimapFloor(GameObject& arena);

}  // namespace gw::content
