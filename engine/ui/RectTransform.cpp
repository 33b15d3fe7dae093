/*
 * Resolves anchored rectangles into screen frames. frameOf climbs the parents to a root canvas or
 * the screen, then childFrame applies anchors, pivot, offset and scale at each level on the way
 * back down. Nothing is cached here, so size and position queries follow the current fields at the
 * cost of a walk each time.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/GameObject.h"
#include "engine/device/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIRoles.h"

namespace gw {

glm::vec4 UIFrame::screenRect() const {
    // Either axis may be flipped on screen, so the corners are sorted to keep width and height
    // from going negative.
    glm::vec2 a = toScreen({rect.x, rect.y});
    glm::vec2 b = toScreen({rect.x + rect.z, rect.y + rect.w});
    return {glm::min(a, b), glm::abs(b - a)};
}

RectTransform* RectTransform::Create(std::string name, GameObject* parent) {
    GameObject* go = GameObject::CreateWith<RectTransform>(std::move(name), parent);
    return static_cast<RectTransform*>(&go->transform());
}

glm::vec2 RectTransform::anchoredPosition() const { return glm::vec2(localPosition()); }

// Keeps z, which the anchored position does not cover.
void RectTransform::anchoredPosition(glm::vec2 p) { localPosition({p, localPosition().z}); }

glm::vec2 RectTransform::parentSize() const {
    if (Transform* p = parent()) {
        const glm::vec4 r = frameOf(*p).rect;
        return {r.z, r.w};
    }
    return {float(Screen::width()), float(Screen::height())};
}

glm::vec2 RectTransform::size() const {
    const glm::vec4 r = rect();
    return {r.z, r.w};
}

// Through the frame, so a root canvas reports the screen it covers.
glm::vec4 RectTransform::rect() const { return frameOf(*this).rect; }

glm::vec2 RectTransform::offsetMin() const { return anchoredPosition() - sizeDelta * pivot; }

glm::vec2 RectTransform::offsetMax() const { return anchoredPosition() + sizeDelta * (glm::vec2(1) - pivot); }

void RectTransform::offsetMin(glm::vec2 v) {
    // The difference must be taken before sizeDelta changes, as offsetMin depends on it. The
    // opposite corner stays put: with pivot 0.5 and a move of 10, the size drops by 10 and the
    // position rises by 5.
    const glm::vec2 d = v - offsetMin();
    sizeDelta -= d;
    anchoredPosition(anchoredPosition() + d * (glm::vec2(1) - pivot));
}

void RectTransform::offsetMax(glm::vec2 v) {
    const glm::vec2 d = v - offsetMax();
    // Mirrors the offsetMin setter: growth is shared out by the pivot so that the lower-left
    // corner stays where it was.
    sizeDelta += d;
    anchoredPosition(anchoredPosition() + d * pivot);
}

void RectTransform::stretchToParent() {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    sizeDelta = {0, 0};
    anchoredPosition({0, 0});
}

UIFrame RectTransform::screenFrame() const { return frameOf(*this); }

glm::vec2 RectTransform::screenCenter() const {
    const glm::vec4 r = worldRect();
    return {r.x + r.z * 0.5f, r.y + r.w * 0.5f};
}

UIFrame RectTransform::frameOf(const Transform& t) {
    // A root canvas ends the climb with its own frame, so its anchors and parents play no part.
    if (const Canvas* c = t.gameObject()->GetComponent<Canvas>(); c && c->isRootCanvas()) return c->rootFrame();
    if (const Transform* p = t.parent()) return childFrame(frameOf(*p), t);
    // Outside any canvas the screen itself is the parent rectangle.
    UIFrame screen;
    screen.rect = {0, 0, float(Screen::width()), float(Screen::height())};
    return childFrame(screen, t);
}

UIFrame RectTransform::childFrame(const UIFrame& parent, const Transform& child) {
    // A plain transform counts as a centred rectangle of no size, so it can sit between rect
    // transforms.
    glm::vec2 amin{0.5f}, amax{0.5f}, piv{0.5f}, sd{0};
    // The role flag is what makes the static cast below valid.
    if (UIRoles::of(child) & UIRoles::RectTransform) {
        const auto& rt = static_cast<const RectTransform&>(child);
        amin = rt.anchorMin, amax = rt.anchorMax, piv = rt.pivot, sd = rt.sizeDelta;
    }
    const glm::vec2 pmin{parent.rect.x, parent.rect.y};
    const glm::vec2 psize{parent.rect.z, parent.rect.w};
    // Anchors 0 to 1 in a parent 800 wide with sizeDelta -20 give 780; equal anchors leave
    // sizeDelta alone.
    const glm::vec2 size = psize * (amax - amin) + sd;
    const glm::vec2 anchorRef = pmin + psize * (amin + (amax - amin) * piv);
    UIFrame f;
    f.origin = parent.toScreen(anchorRef + glm::vec2(child.localPosition()));
    f.scale = parent.scale * glm::vec2(child.localScale());
    // Local coordinates have the pivot at zero: width 100 with pivot 0.5 starts at -50.
    f.rect = {-piv * size, size};
    return f;
}

}  // namespace gw
