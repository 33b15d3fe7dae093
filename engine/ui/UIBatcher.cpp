/*
 * Walks each root canvas in order and lets every graphic that can show add its mesh to the cleared
 * list.
 */
#include "engine/ui/UIBatcher.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasWalker.h"
#include "engine/ui/UIMeshBuilder.h"

namespace gw {

void UIBatcher::build(UIDrawList& out) {
    out.clear();
    UIMeshBuilder mb(out);
    for (Canvas* canvas : Canvas::rootCanvasesInOrder()) {
        CanvasWalker::walk(*canvas, [&](Graphic& g, const UIVisit& v) {
            if (!v.visible) return;
            const glm::vec4 c = g.color.vec() * g.tint.vec() * glm::vec4(1, 1, 1, v.alpha);
            if (c.a <= 0) return;
            if (v.clip && (v.clipRect.z <= 0 || v.clipRect.w <= 0)) return;
            // Texture and clip are set before the graphic adds its quads, so those quads are drawn
            // with them.
            mb.setState(g.mainTexture(), v.clip, v.clipRect);
            g.populateMesh(mb, v.frame, c);
        });
    }
}

}  // namespace gw
