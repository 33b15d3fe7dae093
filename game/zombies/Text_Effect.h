#pragma once

#include "engine/core/Core.h"

// A floating score text on the game canvas. Its presence also turns on the
// zombies' damage numbers and head-shot handling.
class Text_Effect : public gw::Behaviour {
    GW_COMPONENT(Text_Effect, gw::Behaviour)
public:
    static inline gw::Ref<Text_Effect> _instance;
    gw::Ref<gw::GameObject> GameCanvas;
    gw::Ref<gw::GameObject> MainText;  // the text copied for each score
    gw::Ref<gw::GameObject> ClonedText;

    void Awake() override;
    void Update() override;
    void Instantaite_Text(int scoreval);

    static void Operations(gw::OperationList<Text_Effect>& ops) { ops("Instantaite_Text", &Text_Effect::Instantaite_Text); }
};
