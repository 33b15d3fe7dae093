#pragma once

#include "engine/core/Color.h"

namespace gw {

// Scene-wide look, set by each scene's builder when it loads.
struct RenderSettings {
    static inline bool fog = false;
    static inline Color fogColor{0.1f, 0.12f, 0.14f, 1};
    static inline float fogStartDistance = 10.f;
    static inline float fogEndDistance = 60.f;
    static inline Color ambientLight{0.2f, 0.2f, 0.25f, 1};
};

}  // namespace gw
