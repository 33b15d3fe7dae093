/*
 * Scrolls the content by shifting its anchored position, with distances measured in screen pixels
 * and converted through pixelsPerUnit. A drag moves the content directly, while LateUpdate samples
 * the speed of that movement and glides on with it after release. LateUpdate also compares the
 * normalised position with the last one seen; a change refreshes the scroll bars and raises
 * onValueChanged, so a drag, a glide and a scroll bar move are all reported from that one place.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/ui/PointerEventData.h"

namespace gw {
namespace {

glm::vec2 lo(glm::vec4 r) { return {r.x, r.y}; }
glm::vec2 extent(glm::vec4 r) { return {r.z, r.w}; }

}  // namespace

const RectTransform* ScrollRect::view() const {
    if (viewport) return viewport.get();
    return dynamic_cast<const RectTransform*>(&transform());
}

// The frame's scale includes the content's own local scale, which does not affect its anchored
// position, so it is divided out: frame scale 3 with local scale 1.5 gives 2 pixels per unit.
glm::vec2 ScrollRect::pixelsPerUnit() const {
    // Screen pixels per unit of the content's parent space.
    return content->screenFrame().scale / glm::max(glm::abs(glm::vec2(content->localScale())), glm::vec2(1e-6f));
}

glm::vec2 ScrollRect::normalizedPosition() const {
    const RectTransform* v = view();
    if (!content || !v) return {0, 0};
    const glm::vec4 c = content->worldRect(), w = v->worldRect();
    glm::vec2 n{0};
    for (int a = 0; a < 2; ++a) {
        const float hidden = extent(c)[a] - extent(w)[a];
        // Content 500 wide in a view of 200 hides 300; with its left edge 75 pixels left of the
        // view's, this gives 0.25. Content that fits reads as 0.
        n[a] = hidden > 0 ? (lo(w)[a] - lo(c)[a]) / hidden : 0.f;
    }
    return n;
}

void ScrollRect::normalizedPosition(glm::vec2 n) {
    setAxis(0, n.x);
    setAxis(1, n.y);
}

void ScrollRect::setAxis(int axis, float n) {
    const RectTransform* v = view();
    if (!content || !v) return;
    const glm::vec4 c = content->worldRect(), w = v->worldRect();
    const float hidden = extent(c)[axis] - extent(w)[axis];
    if (hidden <= 0) return;
    // Inverse of normalizedPosition: 0.25 with 300 hidden puts the content's low edge 75 pixels
    // before the view's.
    const float want = lo(w)[axis] - std::clamp(n, 0.f, 1.f) * hidden;
    glm::vec2 d{0};
    d[axis] = want - lo(c)[axis];
    content->anchoredPosition(content->anchoredPosition() + d / pixelsPerUnit());
    syncScrollbars();
}

void ScrollRect::moveBy(glm::vec2 d) {
    if (!content) return;
    if (!horizontal) d.x = 0;
    if (!vertical) d.y = 0;
    if (d == glm::vec2(0)) return;
    content->anchoredPosition(content->anchoredPosition() + d / pixelsPerUnit());
}

glm::bvec2 ScrollRect::clampContent() {
    glm::bvec2 hit{false, false};
    const RectTransform* v = view();
    if (!content || !v || movementType != MovementType::Clamped) return hit;
    const glm::vec4 c = content->worldRect(), w = v->worldRect();
    glm::vec2 d{0};
    for (int a = 0; a < 2; ++a) {
        const float cl = lo(c)[a], cs = extent(c)[a], wl = lo(w)[a], ws = extent(w)[a];
        // Larger content must cover the view: for a view of 200 starting at 0 and content of 500,
        // the low edge stays within -300 to 0.
        float want;
        // Content smaller than the view rests at its left or top edge.
        if (cs <= ws) want = a == 0 ? wl : wl + ws - cs;
        else want = std::clamp(cl, wl + ws - cs, wl);
        d[a] = want - cl;
        // Rounding errors under a thousandth of a pixel are no hit, so they do not stop a glide.
        hit[a] = std::abs(d[a]) > 1e-3f;
    }
    if (hit.x || hit.y) {
        content->anchoredPosition(content->anchoredPosition() + d / pixelsPerUnit());
    }
    return hit;
}

void ScrollRect::syncScrollbars() {
    const RectTransform* v = view();
    if (!content || !v) return;
    const glm::vec4 c = content->worldRect(), w = v->worldRect();
    const glm::vec2 n = normalizedPosition();
    Scrollbar* bars[2] = {horizontalScrollbar.get(), verticalScrollbar.get()};
    for (int a = 0; a < 2; ++a) {
        if (!bars[a]) continue;
        bars[a]->size(extent(c)[a] > 0 ? std::min(1.f, extent(w)[a] / extent(c)[a]) : 1.f);
        // Setting the bar silently matters: a notification would run the listener from
        // hookScrollbars and move the content again.
        bars[a]->SetValueWithoutNotify(n[a]);
    }
}

void ScrollRect::hookScrollbars() {
    const Ref<Scrollbar> bars[2] = {horizontalScrollbar, verticalScrollbar};
    for (int a = 0; a < 2; ++a) {
        // This runs every LateUpdate, so a bar already hooked is skipped; otherwise it would gain
        // another listener each frame.
        if (!bars[a] || bars[a] == hooked_[a]) continue;
        hooked_[a] = bars[a];
        // The listener outlives neither party harmfully: it checks the view is still there.
        Ref<ScrollRect> self(this);
        bars[a]->onValueChanged.AddListener([self, a](float v) {
            if (self) self->setAxis(a, v);
        });
    }
}

void ScrollRect::OnEnable() {
    hookScrollbars();
    syncScrollbars();
}

void ScrollRect::OnBeginDrag(PointerEventData&) {
    dragging_ = true;
    velocity = {0, 0};
    if (content) lastContentPos_ = content->anchoredPosition();
}

void ScrollRect::OnDrag(PointerEventData& e) {
    if (!dragging_) return;
    moveBy(e.delta);
    clampContent();
}

void ScrollRect::OnEndDrag(PointerEventData&) { dragging_ = false; }

void ScrollRect::LateUpdate() {
    hookScrollbars();
    if (!content) return;
    // Menus scroll while the game is paused, so the real clock drives this.
    const float dt = Time::unscaledDeltaTime();
    if (dt > 0) {
        if (dragging_) {
            // Measured from the content and not the pointer, so dragging against a clamped edge
            // adds no speed.
            const glm::vec2 moved = (content->anchoredPosition() - lastContentPos_) * pixelsPerUnit() / dt;
            // Moves part of the way to the new sample to smooth out jitter: a fifth at 0.02
            // seconds, all of it from 0.1 seconds up.
            velocity = inertia ? velocity + (moved - velocity) * std::min(1.f, dt * 10) : glm::vec2(0);
        } else if (inertia && velocity != glm::vec2(0)) {
            // The power of dt makes the slowdown the same at any frame rate.
            velocity *= std::pow(decelerationRate, dt);
            if (glm::length(velocity) < 1) velocity = {0, 0};
            moveBy(velocity * dt);
            const glm::bvec2 hit = clampContent();
            if (hit.x) velocity.x = 0;
            if (hit.y) velocity.y = 0;
        }
    }
    // Taken after the glide, so the next difference covers only later movement.
    lastContentPos_ = content->anchoredPosition();
    const glm::vec2 n = normalizedPosition();
    if (n != lastNormalized_) {
        lastNormalized_ = n;
        syncScrollbars();
        onValueChanged.Invoke(n);
    }
}

}  // namespace gw
