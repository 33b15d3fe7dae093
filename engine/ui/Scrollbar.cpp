/*
 * Shows a clamped value and size by placing the handle's anchors within its parent, the track, and
 * turns drags into value changes.
 */
#include "engine/ui/Scrollbar.h"

#include <algorithm>

#include "engine/ui/PointerEventData.h"

namespace gw {

void Scrollbar::size(float s) {
    size_ = std::clamp(s, 0.f, 1.f);
    updateVisuals();
}

void Scrollbar::set(float v, bool notify) {
    const float c = std::clamp(v, 0.f, 1.f);
    if (c == value_) return updateVisuals();
    value_ = c;
    updateVisuals();
    if (notify) onValueChanged.Invoke(value_);
}

void Scrollbar::updateVisuals() {
    RectTransform* handle = handleRect.get();
    if (!handle) return;
    const int a = axis();
    const float v = reversed() ? 1 - value_ : value_;
    // Value 0.5 with size 0.2 spans 0.4 to 0.6; the handle never leaves the track.
    handle->anchorMin[a] = v * (1 - size_);
    handle->anchorMax[a] = handle->anchorMin[a] + size_;
}

void Scrollbar::OnDrag(PointerEventData& e) {
    RectTransform* handle = handleRect.get();
    if (!interactable || !handle || !handle->parent()) return;
    const auto* track = dynamic_cast<const RectTransform*>(handle->parent());
    if (!track) return;
    const UIFrame f = track->screenFrame();
    const int a = axis();
    // Only track the handle leaves free counts: 200 pixels at size 0.2 leave 160, so dragging 16
    // adds 0.1.
    const float free = f.rect[2 + a] * f.scale[a] * (1 - size_);
    if (free <= 0) return;
    const float step = e.delta[a] / free;
    value(value_ + (reversed() ? -step : step));
}

}  // namespace gw
