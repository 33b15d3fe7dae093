#pragma once

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIRoles.h"

namespace gw {

// What holds for a graphic where the walk meets it.
struct UIVisit {
    UIFrame frame;
    float alpha = 1;            // product of the canvas groups above
    bool blocksRaycasts = true;
    bool interactable = true;
    bool visible = true;        // false for a mask's hidden graphic
    bool clip = false;
    glm::vec4 clipRect{0};      // screen pixels, when clip is set
};

// Walks a root canvas in draw order (parents before children, earlier
// siblings first), carrying each rectangle's screen frame down so a whole
// canvas costs one pass. Batching and hit testing share it, so what is hit is
// exactly what is drawn.
class CanvasWalker {
public:
    template <class Fn>
    static void walk(Canvas& canvas, Fn&& fn) {
        UIVisit v;
        v.frame = canvas.rootFrame();
        visit(*canvas.gameObject(), v, fn, true);
    }

    static glm::vec4 intersect(glm::vec4 a, glm::vec4 b) {
        const glm::vec2 lo = glm::max(glm::vec2(a.x, a.y), glm::vec2(b.x, b.y));
        const glm::vec2 hi = glm::min(glm::vec2(a.x + a.z, a.y + a.w), glm::vec2(b.x + b.z, b.y + b.w));
        return {lo, glm::max(hi - lo, glm::vec2(0))};
    }
    // A rectangle scaled to nothing (a button popping in from zero) holds no point.
    static bool contains(glm::vec4 r, glm::vec2 p) {
        return r.z > 0 && r.w > 0 && p.x >= r.x && p.y >= r.y && p.x <= r.x + r.z && p.y <= r.y + r.w;
    }

private:
    template <class Fn>
    static void visit(GameObject& go, UIVisit v, Fn& fn, bool isRoot) {
        const Mask* mask = nullptr;
        // Small fixed buffer: an object rarely has more than one graphic.
        Graphic* graphics[4];
        int graphicCount = 0;
        for (const auto& c : go.components()) {
            const uint8_t role = UIRoles::of(*c);
            if (!role) continue;
            if (role & UIRoles::CanvasGroup) {
                const auto* g = static_cast<const CanvasGroup*>(c.get());
                v.alpha *= g->alpha;
                v.interactable = v.interactable && g->interactable;
                v.blocksRaycasts = v.blocksRaycasts && g->blocksRaycasts;
                continue;
            }
            if (!(role & (UIRoles::Graphic | UIRoles::Mask | UIRoles::Canvas))) continue;
            auto* b = static_cast<Behaviour*>(c.get());
            if (!b->enabled()) {
                // A disabled canvas inside another one hides its subtree.
                if (!isRoot && (role & UIRoles::Canvas)) return;
                continue;
            }
            if (role & UIRoles::Graphic) {
                if (graphicCount < 4) graphics[graphicCount++] = static_cast<Graphic*>(b);
            } else if (role & UIRoles::Mask) {
                mask = static_cast<const Mask*>(b);
            }
        }
        for (int i = 0; i < graphicCount; ++i) {
            UIVisit gv = v;
            gv.visible = !mask || mask->showMaskGraphic;
            fn(*graphics[i], gv);
        }
        if (mask) {
            const glm::vec4 own = v.frame.screenRect();
            v.clipRect = v.clip ? intersect(v.clipRect, own) : own;
            v.clip = true;
        }
        const auto& kids = go.children();
        for (size_t i = 0; i < kids.size(); ++i) {
            GameObject& child = *kids[i];
            if (!child.activeSelf()) continue;
            UIVisit cv = v;
            cv.frame = RectTransform::childFrame(v.frame, child.transform());
            visit(child, cv, fn, false);
        }
    }
};

}  // namespace gw
