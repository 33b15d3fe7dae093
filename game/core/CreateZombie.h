#pragma once

#include "engine/core/Core.h"

// One spawner of a wave: creates its zombie a set delay after the wave starts.
class CreateZombie : public gw::Behaviour {
    GW_COMPONENT(CreateZombie, gw::Behaviour)
public:
    gw::Ref<gw::GameObject> GO;
    float _fDelaytoCreate = 0;
    bool _bRespondinStart = false;
    bool _bCrawl = false;
    bool Is_SplZmb = false;
    int _rnd = 0;
    gw::Template _gZombietoCreate;
    // The spawner has had its turn; its wave cannot be cleared before.
    bool mb_Fired = false;

    void Start() override;
    void Ins_Zombie();

    static void Operations(gw::OperationList<CreateZombie>& ops) { ops("Ins_Zombie", &CreateZombie::Ins_Zombie); }
};
