#pragma once

#include "engine/core/Core.h"

// An explosive barrel, or a planted time bomb: a shot blows it up at once,
// hurting the zombie bodies around and throwing it into the air.
class BarrelManager : public gw::Behaviour {
    GW_COMPONENT(BarrelManager, gw::Behaviour)
public:
    float BarrelExp_Radius = 6;
    float BarrelExp_Effect = 700;
    float BarrelExp_Lift = 1;
    float DistanceFromPlayer = 0;
    gw::Template BarrelExpParticle;

    void Update() override;
    void FixedUpdate() override;
    void Call_Explosion();
    void RemoveNow();

    static void Operations(gw::OperationList<BarrelManager>& ops) {
        ops("Call_Explosion", &BarrelManager::Call_Explosion)("RemoveNow", &BarrelManager::RemoveNow);
    }

private:
    bool pushing_ = false;  // the one physics step of extra push after the blast
    glm::vec3 push_{0};
};
