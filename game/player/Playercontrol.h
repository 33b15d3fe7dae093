#pragma once

#include "engine/core/Core.h"

namespace gw {
class Animator;
}

// The player character: health and deaths so far. Stances, firing, zoom,
// grenades and time bombs join it with the rest of the player's side.
class Playercontrol : public gw::Behaviour {
    GW_COMPONENT(Playercontrol, gw::Behaviour)
public:
    static inline gw::Ref<Playercontrol> Obj;

    gw::Ref<gw::Animator> _Anim;
    bool IsCrouching = false;
    bool IsProne = false;
    bool IsFireing = false;
    bool _isHit = false;  // the camera's wall test for a time bomb

    bool Isdead = false;
    float Health = 100;
    int Nooftimesdead = 0;

    void Awake() override;
    void Checkhealth(int damage);

    static void Operations(gw::OperationList<Playercontrol>& ops) { ops("Checkhealth", &Playercontrol::Checkhealth); }
};
