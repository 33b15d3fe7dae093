#pragma once

#include <string>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Transform.h"

namespace gw {

class GameObject;

// Where a rect transform's local space lands on the screen: a point p of the
// local space is at origin + scale * p pixels. Interface elements do not rotate.
struct UIFrame {
    glm::vec2 origin{0};
    glm::vec2 scale{1};
    glm::vec4 rect{0};  // local rectangle: x, y, width, height

    glm::vec2 toScreen(glm::vec2 local) const { return origin + scale * local; }
    // x, y, width, height in screen pixels.
    glm::vec4 screenRect() const;
};

// A transform that lays its object out as a rectangle inside its parent's
// rectangle. The anchored position is the local position's x and y, so moving
// or tweening the local position moves the element from its anchor.
class RectTransform : public Transform {
    GW_COMPONENT(RectTransform, Transform)
public:
    glm::vec2 anchorMin{0.5f, 0.5f};
    glm::vec2 anchorMax{0.5f, 0.5f};
    glm::vec2 pivot{0.5f, 0.5f};
    glm::vec2 sizeDelta{100, 100};

    // A new interface object, under `parent` when given.
    static RectTransform* Create(std::string name, GameObject* parent = nullptr);

    glm::vec2 anchoredPosition() const;
    void anchoredPosition(glm::vec2 p);

    // Local rectangle (x, y, width, height) with the pivot at the origin.
    glm::vec4 rect() const;
    glm::vec2 size() const;
    // Edges of the rectangle relative to its anchors.
    glm::vec2 offsetMin() const;
    glm::vec2 offsetMax() const;
    void offsetMin(glm::vec2 v);
    void offsetMax(glm::vec2 v);
    // Anchors at both corners of the parent, no offsets: fills the parent.
    void stretchToParent();

    // The rectangle on the screen, in pixels from the lower-left corner.
    UIFrame screenFrame() const;
    glm::vec4 worldRect() const { return screenFrame().screenRect(); }
    glm::vec2 screenCenter() const;

    // The frame of `child` given the frame of its parent's rectangle.
    static UIFrame childFrame(const UIFrame& parent, const Transform& child);
    // The frame of any transform: from its root canvas down, or from the screen.
    static UIFrame frameOf(const Transform& t);

private:
    glm::vec2 parentSize() const;
};

}  // namespace gw
