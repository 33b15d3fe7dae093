#pragma once

#include "engine/core/Core.h"

namespace gw {
class Image;
class Text;
}  // namespace gw

// The loading screen's bar before a level: it follows the level scene's load
// and is full on the frame the scene is ready, so it never sits full while
// the game still works, nor jumps from empty to gone.
class LevelLoadingBar : public gw::Behaviour {
    GW_COMPONENT(LevelLoadingBar, gw::Behaviour)
public:
    gw::Ref<gw::Image> fillImage;
    gw::Ref<gw::Text> percentText;
    // The bar's share for the moment before the load is asked for.
    float waitShare = 0.2f;
    float waitSeconds = 1;

    void OnEnable() override;
    void Update() override;

private:
    float shown_ = 0;
    float waited_ = 0;
};
