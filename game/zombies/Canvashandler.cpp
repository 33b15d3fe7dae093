/*
 * Passes the component's own enabled state to the canvas, raycaster and scaler beside it, looking
 * each up at every switch and skipping those that are absent.
 */
#include "game/zombies/Canvashandler.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GraphicRaycaster.h"

void Canvashandler::OnEnable() { Switch(true); }

void Canvashandler::OnDisable() { Switch(false); }

void Canvashandler::Switch(bool on) {
    if (auto* canvas = GetComponent<gw::Canvas>()) canvas->enabled(on);
    if (auto* raycaster = GetComponent<gw::GraphicRaycaster>()) raycaster->enabled(on);
    if (auto* scaler = GetComponent<gw::CanvasScaler>()) scaler->enabled(on);
}
