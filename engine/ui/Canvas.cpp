/*
 * Keeps a registry of enabled canvases and hands out the root ones in draw order, each with a
 * frame mapping its units to screen pixels. OnEnable and OnDisable maintain the registry, and
 * entries whose canvas is gone are swept out too.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/device/Screen.h"
#include "engine/ui/CanvasScaler.h"

namespace gw {
namespace {

std::vector<Ref<Canvas>>& registry() {
    static std::vector<Ref<Canvas>> r;
    return r;
}
uint64_t nextSequence = 0;

}  // namespace

float Canvas::scaleFactor() const {
    const CanvasScaler* s = GetComponent<CanvasScaler>();
    return s && s->enabled() ? s->scaleFactor() : 1.f;
}

bool Canvas::isRootCanvas() const {
    for (GameObject* p = gameObject()->parent(); p; p = p->parent())
        if (p->GetComponent<Canvas>()) return false;
    return true;
}

UIFrame Canvas::rootFrame() const {
    // The floor keeps the divisions below finite. A 1280 by 720 screen at scale 2 gives origin
    // (640, 360) and a 640 by 360 rectangle starting at (-320, -180).
    const float s = std::max(scaleFactor(), 1e-4f);
    const glm::vec2 screen{float(Screen::width()), float(Screen::height())};
    UIFrame f;
    f.origin = screen * 0.5f;
    f.scale = {s, s};
    f.rect = {-screen * 0.5f / s, screen / s};
    return f;
}

std::vector<Canvas*> Canvas::rootCanvasesInOrder() {
    auto& r = registry();
    std::erase_if(r, [](const Ref<Canvas>& c) { return !c; });
    std::vector<Canvas*> out;
    out.reserve(r.size());
    for (const auto& c : r)
        if (c->isActiveAndEnabled() && c->isRootCanvas()) out.push_back(c.get());
    std::stable_sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
        return a->sortingOrder != b->sortingOrder ? a->sortingOrder < b->sortingOrder : a->sequence_ < b->sequence_;
    });
    return out;
}

void Canvas::OnEnable() {
    // Enabling again takes a new number, so the canvas moves above others of equal sortingOrder.
    sequence_ = ++nextSequence;
    registry().push_back(Ref<Canvas>(this));
}

void Canvas::OnDisable() {
    std::erase_if(registry(), [this](const Ref<Canvas>& c) { return !c || c.get() == this; });
}

}  // namespace gw
