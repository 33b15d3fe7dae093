/*
 * Sends a state to the child animator as the integer "AnimCount". Key presses go through
 * Set_AnimState, which records the state even when there is no animator to play it.
 */
#include "game/zombies/SpecialZombie.h"

#include "engine/anim/Animator.h"
#include "engine/input/Input.h"

namespace {

// "AnimCount" of each state: the non-human zombies' clips.
int animCountOf(SpecialZombie::e_AnimState state) {
    using S = SpecialZombie::e_AnimState;
    // The clip numbers are not the enum values: Attack is 3 but plays 4, and Dead is 4 but plays
    // 3. A plain cast would swap the two.
    switch (state) {
        case S::Idle: return 0;
        case S::Walk: return 1;
        case S::Hit: return 2;
        case S::Attack: return 4;
        case S::Dead: return 3;
    }
    return 0;
}

}  // namespace

void SpecialZombie::Start() { m_Animator = GetComponentInChildren<gw::Animator>(); }

void SpecialZombie::Update() {
    if (gw::Input::GetDevKeyDown(gw::KeyCode::W)) Set_AnimState(e_AnimState::Walk);
    if (gw::Input::GetDevKeyDown(gw::KeyCode::A)) Set_AnimState(e_AnimState::Attack);
    if (gw::Input::GetDevKeyDown(gw::KeyCode::H)) Set_AnimState(e_AnimState::Hit);
}

void SpecialZombie::Set_AnimState(e_AnimState state) {
    m_Animstate = state;
    if (gw::Animator* a = m_Animator.get()) a->SetInteger("AnimCount", animCountOf(state));
}
