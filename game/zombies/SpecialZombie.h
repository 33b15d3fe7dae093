#pragma once

#include "engine/core/Core.h"

namespace gw {
class Animator;
class NavMeshAgent;
}  // namespace gw

// Shows off the special zombies' clip set from the keyboard: W walks, A
// attacks, H plays a hit. The keys are developer keys, so that a player's
// W and A move the player and leave the zombies' clips alone.
class SpecialZombie : public gw::Behaviour {
    GW_COMPONENT(SpecialZombie, gw::Behaviour)
public:
    enum class e_AnimState { Idle = 0, Walk = 1, Hit = 2, Attack = 3, Dead = 4 };

    e_AnimState m_Animstate = e_AnimState::Idle;
    gw::Ref<gw::Animator> m_Animator;
    gw::Ref<gw::NavMeshAgent> m_Agent;

    void Start() override;
    void Update() override;
    void Set_AnimState(e_AnimState state);
};
