#pragma once

#include "engine/core/Core.h"

namespace gw {
class Image;
}

// A small tile showing one of the downloaded pictures of other games, the
// next one each time it shows; the position survives restarts in
// "LastShownMGIndex". A tap opens that game's page.
class OtherGameController : public gw::Behaviour {
    GW_COMPONENT(OtherGameController, gw::Behaviour)
public:
    gw::Ref<gw::Image> OtherGameImage;
    int OtherGameIndex = 0;

    void OnEnable() override;
    void MGBtnClick();
    void Close();

    static void Operations(gw::OperationList<OtherGameController>& ops) {
        ops("MGBtnClick", &OtherGameController::MGBtnClick)("Close", &OtherGameController::Close);
    }
};
