#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/ui/RectTransform.h"

namespace gw {

// A screen-space overlay the interface draws on. Its object's rect transform
// covers the screen (divided by the scaler's factor); canvases draw in rising
// `sortingOrder`, their children in hierarchy order (later siblings on top).
// Disabling the canvas stops both drawing and hit testing.
class Canvas : public Behaviour {
    GW_COMPONENT(Canvas, Behaviour)
public:
    int sortingOrder = 0;

    // 1 unless a CanvasScaler on the same object says otherwise.
    float scaleFactor() const;
    // A canvas under another canvas is laid out as part of its parent.
    bool isRootCanvas() const;
    UIFrame rootFrame() const;

    // Enabled root canvases on active objects, lowest sortingOrder first.
    static std::vector<Canvas*> rootCanvasesInOrder();

    void OnEnable() override;
    void OnDisable() override;

private:
    uint64_t sequence_ = 0;  // keeps equal sorting orders in the order they came
};

}  // namespace gw
