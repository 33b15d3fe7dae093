#pragma once

#include <glm/vec2.hpp>

#include "engine/core/Behaviour.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/UIEvent.h"

namespace gw {

// Scrolls its content inside a viewport (its own rectangle when none) by
// dragging, gliding on after release. Positions are normalised: (0, 0) the
// content's lower-left in view, (1, 1) its upper-right.
class ScrollRect : public Behaviour, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
    GW_COMPONENT(ScrollRect, Behaviour)
public:
    enum class MovementType { Unrestricted, Clamped };

    Ref<RectTransform> content;
    Ref<RectTransform> viewport;
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Clamped;
    bool inertia = true;
    // Share of the speed left after one second of gliding.
    float decelerationRate = 0.135f;
    Ref<Scrollbar> horizontalScrollbar;
    Ref<Scrollbar> verticalScrollbar;
    UIEvent<glm::vec2> onValueChanged;
    glm::vec2 velocity{0};  // screen pixels per second

    glm::vec2 normalizedPosition() const;
    void normalizedPosition(glm::vec2 n);
    float horizontalNormalizedPosition() const { return normalizedPosition().x; }
    void horizontalNormalizedPosition(float v) { setAxis(0, v); }
    float verticalNormalizedPosition() const { return normalizedPosition().y; }
    void verticalNormalizedPosition(float v) { setAxis(1, v); }

    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;
    void OnEnable() override;
    void LateUpdate() override;

private:
    const RectTransform* view() const;
    glm::vec2 pixelsPerUnit() const;
    void setAxis(int axis, float n);
    // Moves the content by a screen-pixel offset on the allowed axes.
    void moveBy(glm::vec2 screenDelta);
    // Pulls the content back inside the view; true per axis when it had to.
    glm::bvec2 clampContent();
    void syncScrollbars();
    // Scroll bars may be assigned after the view is enabled; follow them once set.
    void hookScrollbars();

    bool dragging_ = false;
    Ref<Scrollbar> hooked_[2];
    glm::vec2 lastContentPos_{0};
    glm::vec2 lastNormalized_{-1};
};

}  // namespace gw
