#pragma once

#include "engine/core/Core.h"

// The same for effects configured with this one: away after a short delay.
class Disableit : public gw::Behaviour {
    GW_COMPONENT(Disableit, gw::Behaviour)
public:
    float Timedelay = 0.15f;
    void OnEnable() override { Invoke("Disableobjnow", Timedelay); }
    void Disableobjnow() { gameObject()->SetActive(false); }
    static void Operations(gw::OperationList<Disableit>& ops) { ops("Disableobjnow", &Disableit::Disableobjnow); }
};
