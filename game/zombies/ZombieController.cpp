/*
 * Runs one zombie from dormant to dead. Update measures the distance to target() and chooses
 * between idling, chasing and attacking, while SetAnimState turns a change of state into an agent
 * speed and a clip number. Damage enters through ApplyDamege, which puts the zombie in Hit;
 * mb_Hitted then holds Update back until MakeHitFalse returns it to the fight or passes it to
 * CallDead. CallDead tallies the kill, informs the level and times the removal. Start comes first,
 * as it fills the health, agent, animator and player the rest relies on.
 */
#include "game/zombies/ZombieController.h"

#include <glm/geometric.hpp>

#include "engine/anim/Animator.h"
#include "engine/input/Input.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "game/core/GameManager.h"
#include "game/core/LevelInfo.h"
#include "game/core/SoundManager.h"
#include "game/hud/DamageNumber.h"
#include "game/hud/UIcontrol.h"
#include "game/zombies/CheckMapobject.h"
#include "game/zombies/CollisionHandler.h"
#include "game/zombies/Text_Effect.h"
#include "game/player/Playercontrol.h"

using gw::Random;

namespace {

// Alerting reach of a dormant zombie.
constexpr float kAlertDistance = 8.f;

// Without a manager this is false, so zombies neither think nor hurt the player.
bool inGamePlay() {
    GameManager* gm = GameManager::_instance.get();
    return gm && gm->m_GameState == GameManager::e_GameState::GamePlay;
}

}  // namespace

void ZombieController::Start() {
    _fCurrentHealth = _fMaxHealth;
    m_Agent = GetComponent<gw::NavMeshAgent>();
    m_Animator = GetComponentInChildren<gw::Animator>();
    if (GameManager* gm = GameManager::_instance.get()) scr_Player = gm->scr_CurrentPlayer;
    // Kinematic bones follow the animation; CallDead releases them to make the ragdoll.
    if (Is_HumanType)
        for (auto& r : mlist_Rigid)
            if (gw::Rigidbody* body = r.get()) body->isKinematic = true;
}

void ZombieController::Call_InitialSetup() {
    // The texture type serves as an index into both material lists; a list too short for it leaves
    // its meshes as they are.
    const size_t t = size_t(m_TextureType);
    for (auto& r : mlist_BodyMesh)
        if (gw::MeshRenderer* mr = r.get(); mr && t < mlist_BodyMaterials.size()) mr->material(mlist_BodyMaterials[t]);
    for (auto& r : mlist_SkinMesh)
        if (gw::MeshRenderer* mr = r.get(); mr && t < mlist_SkinMaterials.size()) mr->material(mlist_SkinMaterials[t]);
    float s;
    if (_sizeInc) s = Random::Range(0.6f, 1.0f);
    else if (_sizeDec) s = Random::Range(0.3f, 0.41f);
    else s = Random::Range(0.8f, 1.4f);
    _frand = s;
    transform().localScale(glm::vec3(s));
    // Overrides the scale just applied, while _frand still holds the rolled size.
    if (_isFixedSize) transform().localScale(glm::vec3(2));
}

void ZombieController::setAnimCount(int value) {
    _rand = value;
    if (gw::Animator* a = m_Animator.get()) a->SetInteger("AnimCount", value);
}

void ZombieController::setAgentSpeed(float speed) {
    if (gw::NavMeshAgent* a = m_Agent.get()) a->speed = speed;
}

gw::Transform* ZombieController::target() const {
    if (m_BehaviorType == e_BehaviorType::AttackOthers) return _gAttackObj ? &_gAttackObj->transform() : nullptr;
    return scr_Player ? &scr_Player->transform() : nullptr;
}

void ZombieController::faceTarget() {
    // A batterer turns to the object it hammers; the others to the player.
    gw::Transform* t = target();
    if (!t) return;
    glm::vec3 to = t->position() - transform().position();
    to.y = 0;
    // Closer than a millimetre on the ground plane there is no usable direction to look along.
    if (glm::dot(to, to) < 1e-6f) return;
    transform().LookAt(transform().position() + to);
}

void ZombieController::SetAnimState(e_ZombieState s) {
    // Update asks for the same state frame after frame; without this return each call would roll a
    // new random clip and the animation would keep restarting.
    if (s == m_ZombieState) return;
    m_ZombieState = s;
    const bool crawler = Is_HumanType && Is_Crawl;
    switch (s) {
        case e_ZombieState::Idle: setAnimCount(!Is_HumanType ? 0 : crawler ? 21 : Random::Range(0, 2)); break;
        case e_ZombieState::Walk:
            setAgentSpeed(_fWalkSpeed);
            setAnimCount(!Is_HumanType ? 1 : crawler ? 22 : Random::Range(2, 7));
            break;
        case e_ZombieState::Run:
            if (!Is_HumanType) break;
            if (crawler) {
                setAgentSpeed(0.5f);
                setAnimCount(22);
            } else {
                setAgentSpeed(_fRunSpeed);
                setAnimCount(Random::Range(7, 10));
            }
            break;
        // Update picks the attack clip itself when the target comes into reach, so only the state
        // is recorded here.
        case e_ZombieState::Attack: break;
        case e_ZombieState::Hit:
            setAgentSpeed(0);
            if (gw::Animator* a = m_Animator.get()) a->SetBool("Hit", true);
            // Stops Update from choosing another state during the hit reaction; for a crawler
            // MakeHitFalse lifts it 0.2 s later.
            mb_Hitted = true;
            setAnimCount(!Is_HumanType ? 2 : crawler ? 23 : Random::Range(14, 17));
            if (crawler) Invoke("MakeHitFalse", 0.2f);
            break;
        case e_ZombieState::Dead:
            // Ragdoll or death clip, every zombie dies aloud.
            if (SoundManager* sound = SoundManager::Instance.get()) sound->m_SoundManager.PlaySound(1);
            setAnimCount(3);
            break;
        case e_ZombieState::None: break;
    }
}

void ZombieController::Update() {
    if (gw::Input::GetDevKeyDown(gw::KeyCode::P)) SetAnimState(e_ZombieState::Walk);
    if (gw::Input::GetDevKeyDown(gw::KeyCode::A)) SetAnimState(e_ZombieState::Attack);
    if (gw::Input::GetDevKeyDown(gw::KeyCode::H)) {
        ApplyDamege(50, 1);
        SetAnimState(e_ZombieState::Hit);
    }
    if (gw::Input::GetDevKeyDown(gw::KeyCode::L)) Call_DestroyHead();

    if (!inGamePlay()) return;
    gw::Transform* t = target();
    // A dormant zombie idles and watches its target. Coming within 8 metres alerts it, and the
    // chase starts on the next frame because this branch returns either way.
    if (!mb_CanRespondinStart && !mb_Alerted) {
        SetAnimState(e_ZombieState::Idle);
        faceTarget();
        if (t) _dist = glm::distance(transform().position(), t->position());
        if (t && _dist < kAlertDistance && !mb_CanAttack) mb_Alerted = true;
        return;
    }
    if (mb_Hitted) return;
    if (m_BehaviorType == e_BehaviorType::AttacktoPlayer && scr_Player)
        if (gw::NavMeshAgent* a = m_Agent.get()) a->SetDestination(scr_Player->transform().position());
    if (!t) return;
    _dist = glm::distance(transform().position(), t->position());
    if (_dist < _fAttackDistance) {
        // mb_CanAttack acts as a latch: the clip is rolled once on coming into reach, not every
        // frame. It is released below when the target gets away, or by MakeHitFalse after a hit.
        if (!mb_isDead && !mb_CanAttack) {
            setAgentSpeed(0);
            // Written directly, as SetAnimState does nothing more for Attack; a later Walk or Run
            // then counts as a change and restores the agent's speed.
            m_ZombieState = e_ZombieState::Attack;
            mb_CanAttack = true;
            faceTarget();
            const bool crawler = Is_HumanType && Is_Crawl;
            setAnimCount(!Is_HumanType ? Random::Range(4, 7) : crawler ? 24 : Random::Range(10, 14));
        }
        return;
    }
    if (mb_isDead || _fCurrentHealth <= 0) return;
    mb_CanAttack = false;
    if (mb_CanRespondinStart && !mb_Alerted) {
        setAgentSpeed(_fWalkSpeed);
        SetAnimState(e_ZombieState::Walk);
    } else if (!Is_HumanType) {
        SetAnimState(e_ZombieState::Walk);
    } else {
        // The choice between running and walking is rolled once and kept, so the zombie does not
        // switch gait from frame to frame.
        if (!_bcheckRun) {
            _bcheckRun = true;
            _int = Random::Range(0, 2);
        }
        SetAnimState(_int == 1 ? e_ZombieState::Run : e_ZombieState::Walk);
    }
}

void ZombieController::MakeAlert() {
    if (!mb_Alerted) mb_Alerted = true;
}

// Damage that empties the health does not kill at once: the zombie enters Hit, and death comes
// from MakeHitFalse or from the next call. With 100 health, a blast of 100 leaves 0, and a second
// body collider in the same blast goes straight to CallDead.
void ZombieController::ApplyDamege(float amount, int shot) {
    if (_fCurrentHealth <= 0) {
        if (!mb_isDead) CallDead();
        return;
    }
    if (mb_isDead) return;
    mb_Alerted = true;
    _fCurrentHealth -= amount;
    SetAnimState(e_ZombieState::Hit);
    if (!Text_Effect::_instance) return;
    // A head shot below 100 is shown as a plain number: 50 with shot 1 displays 50 and leaves the
    // head on.
    if (amount < 100 || shot == 0) {
        DamageNumber::Show(int(amount), transform().position() + glm::vec3(-1, 1, 0));
    } else if (shot == 1) {
        // Read before the kill: the last head shot may be the one that decides the level.
        const bool counts = !GameManager::LevelDecided();
        // Where a head object is set, this kills whatever health remains. From 250, a head shot of
        // 100 leaves 150 and the zombie still dies, but the head-shot effect needs the health to
        // be used up.
        Call_DestroyHead();
        if (_fCurrentHealth <= 0)
            if (UIcontrol* display = UIcontrol::Obj.get()) display->Call_HeadshotEffect();
        if (counts) UIcontrol::Noofheadshots += 1;
    }
}

void ZombieController::ApplyDamagetoOthers() {
    if (m_BehaviorType != e_BehaviorType::AttacktoPlayer || !inGamePlay()) return;
    if (Playercontrol* p = scr_Player.get()) p->Checkhealth(Is_HumanType ? 5 : 15);
}

void ZombieController::MakeHitFalse() {
    mb_Hitted = false;
    if (gw::Animator* a = m_Animator.get()) a->SetBool("Hit", false);
    if (_fCurrentHealth > 0) {
        // Releases the latch so that Update rolls a fresh attack clip if the target is still in
        // reach. Moving from Hit to Attack also lets the next hit register as a new state.
        mb_CanAttack = false;
        SetAnimState(e_ZombieState::Attack);
    } else {
        CallDead();
    }
}

void ZombieController::Call_DestroyHead() {
    gw::GameObject* head = _gHead.get();
    // With no head object the call does nothing, and the zombie lives on.
    if (!head) return;
    head->SetActive(false);
    if (gw::GameObject* blood = _gBlood.get()) blood->SetActive(true);
    CallDead();
}

void ZombieController::CallDead() {
    // Several hits can end here for one zombie; this keeps the tally, the level check and the
    // removal to one time each.
    if (mb_isDead) return;
    if (Is_HumanType) {
        // The animator has to let go of the bones before physics can move them.
        if (gw::Animator* a = m_Animator.get()) a->enabled(false);
        for (auto& r : mlist_Rigid)
            if (gw::Rigidbody* body = r.get()) body->isKinematic = false;
    } else {
        SetAnimState(e_ZombieState::Dead);
    }
    // CheckMapobject detached the icon from the zombie, so it would stay on the map unless hidden
    // here.
    if (CheckMapobject* marker = GetComponent<CheckMapobject>())
        if (gw::GameObject* icon = marker->Iconobj.get()) icon->SetActive(false);
    mb_isDead = true;
    // For a non-human this repeats the state set above and returns early, so the death sound plays
    // once; for a human it is the call that plays it.
    SetAnimState(e_ZombieState::Dead);
    // The page's tally stops when the level is decided: a late blast adds to no reward.
    if (!GameManager::LevelDecided()) UIcontrol::Noofenemieskilled += 1;
    if (GameManager* gm = GameManager::_instance.get()) {
        if (LevelInfo* level = gm->scr_levelInfo.get()) {
            // A wave level takes its dead out of their own wave's list itself.
            if (level->m_LevelType == LevelInfo::e_LevelType::TimeBased)
                std::erase_if(level->mlsit_ZombiesinLevel, [this](const gw::Ref<gw::GameObject>& z) { return z.get() == gameObject() || !z; });
            level->Check_LC();
        }
    }
    // The smoke must come before the removal at 2 s, while the object is still there to run the
    // call and give its position.
    Invoke("CallSmoke", 1.6f);
    gw::Object::Destroy(gameObject(), 2.f);
}

void ZombieController::CallSmoke() {
    if (GameManager* gm = GameManager::_instance.get()) gm->Call_SmokeEffect(transform().position());
}

void ZombieController::OnCollisionEnter(const gw::Collision& collision) {
    // A ragdoll only falls; its bones shove nothing on purpose.
    if (mb_isDead) return;
    CollisionHandler::PushObstacle(collision.gameObject, transform().forward());
}
