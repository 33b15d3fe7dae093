#pragma once

#include <cstdint>

namespace gw {

class Component;

// What a component is to the interface walk, found once per concrete class:
// failed dynamic casts across a crowded canvas cost more than the hit tests.
class UIRoles {
public:
    enum : uint8_t { Graphic = 1, CanvasGroup = 2, Mask = 4, Canvas = 8, RectTransform = 16 };
    static uint8_t of(const Component& c);
};

}  // namespace gw
