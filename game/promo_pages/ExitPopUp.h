#pragma once

#include "engine/core/Core.h"

namespace gw {
class Image;
}

// The back key's prompt: leave the game or play on, with the exit picture
// of another game when one was downloaded. It stops game time while open
// and, on closing, gives back only what it took: a game that was already
// paused stays paused.
class ExitPopUp : public gw::Behaviour {
    GW_COMPONENT(ExitPopUp, gw::Behaviour)
public:
    static inline gw::Ref<ExitPopUp> instance;

    gw::Ref<gw::GameObject> PopUp_Ad_Landscape;
    gw::Ref<gw::GameObject> PopUp_Ad_Portrait;
    gw::Ref<gw::GameObject> PopUp_NoAd;
    gw::Ref<gw::Image> ExitAdImg_L;
    gw::Ref<gw::Image> ExitAdImg_P;
    bool isNativeExitOpened = false;
    bool IsTimeScalezeroAlready = false;

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

    void YesClick();
    void NoClick();
    void ExitAdClick();
    void SetExitAdTexture();

    static void Operations(gw::OperationList<ExitPopUp>& ops) {
        ops("YesClick", &ExitPopUp::YesClick)("NoClick", &ExitPopUp::NoClick)("ExitAdClick", &ExitPopUp::ExitAdClick);
    }

private:
    void hideAll();
    void open();
    void close();
    // The picture went onto the prompt of the game's orientation.
    bool pictureShown() const;
};
