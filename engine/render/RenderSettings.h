#pragma once

#include "engine/core/Color.h"

namespace gw {

// Scene-wide look, set by each scene's builder when it loads.
struct RenderSettings {
    static constexpr bool defaultFog = false;
    static constexpr Color defaultFogColor{0.1f, 0.12f, 0.14f, 1};
    static constexpr float defaultFogStartDistance = 10.f;
    static constexpr float defaultFogEndDistance = 60.f;
    static constexpr Color defaultAmbientLight{0.2f, 0.2f, 0.25f, 1};
    static constexpr float defaultVignette = 0.f;

    static inline bool fog = defaultFog;
    static inline Color fogColor = defaultFogColor;
    static inline float fogStartDistance = defaultFogStartDistance;
    static inline float fogEndDistance = defaultFogEndDistance;
    static inline Color ambientLight = defaultAmbientLight;
    // How much the lit view darkens towards its corners, 0..1.
    static inline float vignette = defaultVignette;

    // Every scene starts from this look, so one scene's fog never shows in the next.
    static void reset() {
        fog = defaultFog;
        fogColor = defaultFogColor;
        fogStartDistance = defaultFogStartDistance;
        fogEndDistance = defaultFogEndDistance;
        ambientLight = defaultAmbientLight;
        vignette = defaultVignette;
    }
};

}  // namespace gw
