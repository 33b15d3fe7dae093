#pragma once

#include "engine/core/Core.h"

// A land mine: a touch from the player, a shot or a neighbouring blast makes
// it jump and go off half a second later, hurting every zombie body around.
class LandMineManager : public gw::Behaviour {
    GW_COMPONENT(LandMineManager, gw::Behaviour)
public:
    static inline gw::Ref<LandMineManager> myScript;
    float LandMineExp_Radius = 5;
    float LandMineExp_Effect = 600;
    float LandMineExp_Lift = 1;
    gw::Template LandMineExpParticle;
    float LandMine_Health = 100;
    float DistanceFromPlayer = 0;

    void Awake() override;
    void Update() override;
    void OnCollisionEnter(const gw::Collision& collision) override;

    void Explosion_Call();
    void ExlosionActivate();

    static void Operations(gw::OperationList<LandMineManager>& ops) {
        ops("Explosion_Call", &LandMineManager::Explosion_Call)("ExlosionActivate", &LandMineManager::ExlosionActivate);
    }

private:
    void kick(float amount);
};
