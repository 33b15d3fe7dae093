/*
 * Holds the state one zombie carries and declares the steps that change it. The engine enters
 * through the overrides Start, Update and OnCollisionEnter, while six further steps are also
 * published by name in Operations. The working fields are public, so other components can read
 * them directly, as ZombieGroan does with mb_isDead.
 */
#pragma once

#include <vector>

#include "engine/core/Core.h"
#include "engine/render/Material.h"

namespace gw {
// Declaring these types is enough here because the class holds them through gw::Ref; a source file
// that calls into them has to include their full headers.
class Animator;
class MeshRenderer;
class NavMeshAgent;
class Rigidbody;
}  // namespace gw
class Playercontrol;

// One zombie: idles, walks, runs, attacks, reacts to hits and dies, moving
// with a navigation agent and choosing clips through "AnimCount" and "Hit".
class ZombieController : public gw::Behaviour {
    GW_COMPONENT(ZombieController, gw::Behaviour)
public:
    enum class e_ZombieState { None = 0, Idle = 1, Walk = 2, Run = 3, Attack = 4, Hit = 5, Dead = 6 };
    enum class e_BehaviorType { AttacktoPlayer = 0, AttackOthers = 1 };
    enum class e_TextureType { Texture_1 = 0, Texture_2 = 1 };

    bool Is_HumanType = true;
    bool Is_Crawl = false;
    e_ZombieState m_ZombieState = e_ZombieState::None;
    e_BehaviorType m_BehaviorType = e_BehaviorType::AttacktoPlayer;
    bool mb_CanRespondinStart = false;
    gw::Ref<gw::NavMeshAgent> m_Agent;
    gw::Ref<gw::Animator> m_Animator;
    std::vector<gw::Ref<gw::Rigidbody>> mlist_Rigid;
    float _fMaxHealth = 100;
    float _fCurrentHealth = 0;
    float _fHitVal = 20;
    float _fWalkSpeed = 1.2f;
    float _fRunSpeed = 3.2f;
    float _fAttackDistance = 2;
    gw::Ref<Playercontrol> scr_Player;
    gw::Ref<gw::GameObject> _gAttackObj;
    float _dist = 0;
    int _rand = 0;
    bool mb_CanAttack = false;
    bool mb_Hitted = false;
    bool mb_Alerted = false;
    gw::Ref<gw::GameObject> _gHead;
    gw::Ref<gw::GameObject> _gBlood;
    bool _bcheckRun = false;
    int _int = 0;
    // ZombieGroan reads this when a groan falls due and stays silent once it is set.
    bool mb_isDead = false;
    e_TextureType m_TextureType = e_TextureType::Texture_1;
    std::vector<gw::Ref<gw::MeshRenderer>> mlist_BodyMesh;
    std::vector<gw::Ref<gw::MeshRenderer>> mlist_SkinMesh;
    std::vector<gw::MaterialPtr> mlist_BodyMaterials;
    std::vector<gw::MaterialPtr> mlist_SkinMaterials;
    float _frand = 1;
    bool _sizeDec = false;
    bool _sizeInc = false;
    bool _isFixedSize = false;

    void Start() override;
    void Update() override;
    void OnCollisionEnter(const gw::Collision& collision) override;

    void Call_InitialSetup();
    void ApplyDamege(float amount, int shot);
    void MakeAlert();
    void ApplyDamagetoOthers();
    void MakeHitFalse();
    void CallDead();
    void Call_DestroyHead();
    void CallSmoke();
    void SetAnimState(e_ZombieState state);

    // Pairs names with methods, so that a step can be reached by text, as Invoke("PauseNow") does
    // in the scenario test. Renaming a method means keeping its string or changing whatever refers
    // to it. ApplyDamege and SetAnimState take arguments and are not listed, so they need a direct
    // call.
    static void Operations(gw::OperationList<ZombieController>& ops) {
        ops("ApplyDamagetoOthers", &ZombieController::ApplyDamagetoOthers)("MakeHitFalse", &ZombieController::MakeHitFalse)(
            "CallSmoke", &ZombieController::CallSmoke)("MakeAlert", &ZombieController::MakeAlert)(
            "CallDead", &ZombieController::CallDead)("Call_DestroyHead", &ZombieController::Call_DestroyHead);
    }

private:
    void setAnimCount(int value);
    void setAgentSpeed(float speed);
    void faceTarget();
    gw::Transform* target() const;
};
