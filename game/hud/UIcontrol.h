#pragma once

#include <string>
#include <vector>

#include "engine/core/Core.h"

namespace gw {
class Text;
}

// The gameplay scene's interface controller: the objective banner that
// starts the level, the help pop-ups and the level's kill counters.
class UIcontrol : public gw::Behaviour {
    GW_COMPONENT(UIcontrol, gw::Behaviour)
public:
    static inline gw::Ref<UIcontrol> Obj;
    static inline bool Enableshoot = false;
    static inline bool Enablezoom = false;
    static inline bool CheckCrouch = false;
    static inline bool CheckProne = false;
    static inline bool CheckJump = false;
    static inline int Noofenemieskilled = 0;
    static inline int Noofheadshots = 0;
    static inline bool IsgamePaused = false;

    gw::Ref<gw::GameObject> _gObjective;
    gw::Ref<gw::Text> Text_Objective;
    std::vector<std::string> str_Objectives;
    gw::Ref<gw::GameObject> _gHelpPopup;
    gw::Ref<gw::Text> Text_Help;
    gw::Ref<gw::GameObject> Tutorialset;
    gw::Ref<gw::GameObject> _gHeadshotEffect;

    void Awake() override;
    void Start() override;

    void ShowObjective(int status);
    void DisableObjective();
    void Call_Help(int Lvl);
    void Close_Help();
    void Call_HeadshotEffect();
    void DisableHead();

    static void Operations(gw::OperationList<UIcontrol>& ops) {
        ops("ShowObjective", &UIcontrol::ShowObjective)("DisableObjective", &UIcontrol::DisableObjective)(
            "Call_Help", &UIcontrol::Call_Help)("Close_Help", &UIcontrol::Close_Help)(
            "Call_HeadshotEffect", &UIcontrol::Call_HeadshotEffect)("DisableHead", &UIcontrol::DisableHead);
    }
};
