/*
 * Turns a press or drag into a position along the track, then into a value between the limits, and
 * places the fill and handle by their anchors to match.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransformUtility.h"

namespace gw {

float Slider::normalizedValue() const {
    // Equal limits would divide by zero. Limits in falling order work too: from 10 to 0, value 4
    // gives 0.6.
    return maxValue == minValue ? 0.f : std::clamp((value_ - minValue) / (maxValue - minValue), 0.f, 1.f);
}

void Slider::normalizedValue(float n) { value(minValue + (maxValue - minValue) * std::clamp(n, 0.f, 1.f)); }

void Slider::set(float v, bool notify) {
    // The limits are sorted because std::clamp needs the lower bound first.
    float c = std::clamp(v, std::min(minValue, maxValue), std::max(minValue, maxValue));
    if (wholeNumbers) c = std::round(c);
    if (c == value_) return updateVisuals();
    value_ = c;
    updateVisuals();
    if (notify) onValueChanged.Invoke(value_);
}

void Slider::updateVisuals() {
    const int a = axis();
    const float n = normalizedValue();
    if (RectTransform* fill = fillRect.get()) {
        // A reversed fill grows from the far end: 0.3 covers 0.7 to 1.
        fill->anchorMin[a] = reversed() ? 1 - n : 0;
        fill->anchorMax[a] = reversed() ? 1 : n;
    }
    if (RectTransform* handle = handleRect.get()) {
        const float at = reversed() ? 1 - n : n;
        handle->anchorMin[a] = handle->anchorMax[a] = at;
    }
}

void Slider::follow(const PointerEventData& e) {
    if (!interactable) return;
    // The handle and the fill move inside their parent: that is the track.
    const RectTransform* track = nullptr;
    // The fill is looked at last, so its parent wins over the handle's.
    for (const Ref<RectTransform>& r : {handleRect, fillRect})
        if (r && r->parent()) track = dynamic_cast<const RectTransform*>(r->parent());
    if (!track) track = dynamic_cast<const RectTransform*>(&transform());
    glm::vec2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(track, e.position, e.pressEventCamera, local)) return;
    const glm::vec4 r = track->rect();
    const float len = axis() == 0 ? r.z : r.w;
    if (len <= 0) return;
    // The local origin is the pivot, so the rectangle's start is subtracted: length 100 from -50
    // and local 25 give 0.75.
    float n = (local[axis()] - (axis() == 0 ? r.x : r.y)) / len;
    if (reversed()) n = 1 - n;
    normalizedValue(n);
}

void Slider::OnPointerDown(PointerEventData& e) { follow(e); }

void Slider::OnDrag(PointerEventData& e) { follow(e); }

}  // namespace gw
