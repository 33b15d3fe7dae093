#pragma once

#include "engine/core/Core.h"

// Puts its object away (back to the effect pool) shortly after it is shown.
class DestroyAfter : public gw::Behaviour {
    GW_COMPONENT(DestroyAfter, gw::Behaviour)
public:
    float destroyAfter = 0.15f;
    void OnEnable() override { Invoke("Setfalse", destroyAfter); }
    void Setfalse() { gameObject()->SetActive(false); }
    static void Operations(gw::OperationList<DestroyAfter>& ops) { ops("Setfalse", &DestroyAfter::Setfalse); }
};
