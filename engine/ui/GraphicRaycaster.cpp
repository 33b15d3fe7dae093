/*
 * Collects the graphics under a point by walking the canvas in draw order and then reversing the
 * hits.
 */
#include "engine/ui/GraphicRaycaster.h"

#include "engine/ui/CanvasWalker.h"
#include "engine/ui/PointerEventData.h"

namespace gw {

void GraphicRaycaster::Raycast(glm::vec2 p, std::vector<RaycastResult>& results) const {
    Canvas* canvas = GetComponent<Canvas>();
    if (!canvas || !canvas->isActiveAndEnabled() || !isActiveAndEnabled()) return;
    const size_t first = results.size();
    int depth = 0;
    CanvasWalker::walk(*canvas, [&](Graphic& g, const UIVisit& v) {
        // Counted before any test, so depth stays the draw position even when graphics beneath are
        // skipped.
        ++depth;
        if (!g.raycastTarget || !v.blocksRaycasts) return;
        if (v.clip && !CanvasWalker::contains(v.clipRect, p)) return;
        if (!CanvasWalker::contains(v.frame.screenRect(), p)) return;
        RaycastResult r;
        r.gameObject = Ref<GameObject>(g.gameObject());
        r.graphic = Ref<Graphic>(&g);
        r.sortingOrder = canvas->sortingOrder;
        r.depth = depth;
        r.screenPosition = p;
        results.push_back(std::move(r));
    });
    // Only the hits added by this call are reversed; entries the caller already had keep their
    // order.
    std::reverse(results.begin() + std::ptrdiff_t(first), results.end());
}

void GraphicRaycaster::Raycast(const PointerEventData& e, std::vector<RaycastResult>& results) const {
    Raycast(e.position, results);
}

}  // namespace gw
