#pragma once

#include "engine/core/Behaviour.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIEvent.h"

namespace gw {

// A handle sliding along a track: `value` 0..1 is its position, `size` 0..1
// the share of the track it covers. Scroll views drive it and follow it.
class Scrollbar : public Behaviour, public IDragHandler {
    GW_COMPONENT(Scrollbar, Behaviour)
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    Ref<RectTransform> handleRect;
    Direction direction = Direction::LeftToRight;
    bool interactable = true;
    UIEvent<float> onValueChanged;

    float value() const { return value_; }
    void value(float v) { set(v, true); }
    void SetValueWithoutNotify(float v) { set(v, false); }
    float size() const { return size_; }
    void size(float s);

    void OnDrag(PointerEventData& e) override;
    void OnEnable() override { updateVisuals(); }

private:
    void set(float v, bool notify);
    void updateVisuals();
    int axis() const { return direction == Direction::LeftToRight || direction == Direction::RightToLeft ? 0 : 1; }
    bool reversed() const { return direction == Direction::RightToLeft || direction == Direction::TopToBottom; }

    float value_ = 0;
    float size_ = 0.2f;
};

}  // namespace gw
