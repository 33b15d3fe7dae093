#pragma once

#include "engine/core/Core.h"

namespace gw {
class Image;
}

// The loading bar: fills over `fillingTime` each time it is shown, then
// hides itself. It lives across scene loads.
class ImageFillControllernew : public gw::Behaviour {
    GW_COMPONENT(ImageFillControllernew, gw::Behaviour)
public:
    gw::Ref<gw::Image> fillImage;
    float targetFillValue = 1;
    float fillingTime = 2;
    float initialFillValue = 0;
    float fillStartTime = 0;
    bool isFilling = false;

    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    void setFill(float v);
    bool reported_ = false;
};
