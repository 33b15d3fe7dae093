/*
 * Gives canvas elements their shared basics: finding the canvas they belong to and drawing a plain
 * quad over their rectangle.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIMeshBuilder.h"

namespace gw {

RectTransform* Graphic::rectTransform() const { return dynamic_cast<RectTransform*>(&transform()); }

Canvas* Graphic::canvas() const {
    // Does not stop at the first match, so among nested canvases the outermost wins.
    Canvas* root = nullptr;
    for (GameObject* g = gameObject(); g; g = g->parent())
        if (Canvas* c = g->GetComponent<Canvas>()) root = c;
    return root;
}

void Graphic::populateMesh(UIMeshBuilder& mb, const UIFrame& frame, glm::vec4 drawColor) const {
    const glm::vec4 r = frame.rect;
    mb.quad(frame.toScreen({r.x, r.y}), frame.toScreen({r.x + r.z, r.y + r.w}), {0, 0}, {1, 1}, drawColor);
}

}  // namespace gw
