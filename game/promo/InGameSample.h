#pragma once

#include "engine/core/Core.h"

namespace gw {
class Button;
class Text;
}  // namespace gw

// The kit demo's level: two buttons that end it, won or lost, usable only
// after a few seconds of play.
class InGameSample : public gw::Behaviour {
    GW_COMPONENT(InGameSample, gw::Behaviour)
public:
    // The demo level being played: set by the level selection, raised by "next".
    static inline int CurrentLvl = 1;

    static constexpr float kButtonsAfter = 3;

    gw::Ref<gw::Button> LCBtn;
    gw::Ref<gw::Button> LFBtn;
    gw::Ref<gw::Text> LvlNo;

    void Awake() override;
    void Start() override;
    void LCClick();
    void LFClick();

    static void Operations(gw::OperationList<InGameSample>& ops) {
        ops("LCClick", &InGameSample::LCClick)("LFClick", &InGameSample::LFClick)("enableButtons", &InGameSample::enableButtons);
    }

private:
    void enableButtons();
    void interactable(bool on);
};
