/*
 * Runs the carried gun from trigger to spent shell. `Call_Fire` limits the rate and hands over to
 * `Firenow`, which casts the shot ray, lets `dispatch` act on what was hit, updates the counter,
 * plays the sound and starts the shell coroutine. The last round of a magazine starts a reload,
 * and firing stays blocked until `MagazineFill` is called. The muzzle flash is not driven by shots
 * but set in `LateUpdate` from the player's firing state.
 */
#include "game/weapons/WeaponManger.h"

#include <algorithm>

#include <glm/gtx/quaternion.hpp>

#include "engine/audio/AudioSource.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/GameManager.h"
#include "game/core/LevelInfo.h"
#include "game/hud/UIcontrol.h"
#include "game/player/Playercontrol.h"
#include "game/player/Playermovement.h"
#include "game/weapons/Poolmanager.h"
#include "game/zombies/BarrelManager.h"
#include "game/zombies/LandMineManager.h"
#include "game/zombies/ZombieController.h"

namespace {

constexpr float kShotRange = 1000.f;
// Once this many shells exist, only inactive ones are thrown again; no more are made.
constexpr size_t kMaxShells = 10;
constexpr float kShellKick = 25.f;
constexpr int kBloodKind = 0;
constexpr int kImpactKind = 1;

bool contains(const std::string& tag, const char* part) { return tag.find(part) != std::string::npos; }

}  // namespace

void WeaponManger::Awake() { myScript = this; }

// Passes this gun's sniper flag and zoom value to the player, and for a sniper gun also prepares
// the zoom button and scope picture.
void WeaponManger::Start() {
    _Poolmanagerobj = Poolmanager::Obj;
    if (Playercontrol* p = Playercontrol::Obj.get()) {
        p->Issnipergun = Is_Sniper;
        p->Zoomfieldofviewvalue = Fieldofviewvalue;
        p->SetPlayeranim();
        UIcontrol* display = UIcontrol::Obj.get();
        if (Is_Sniper && display) {
            gw::SetActive(display->Zoombutton, true);
            const auto& scopes = display->Allsniperscopes;
            // An index outside the scope list leaves the present sprite in place.
            if (gw::Image* scope = display->Sniperscope.get(); scope && Scopeindexvalue >= 0 && Scopeindexvalue < int(scopes.size()))
                scope->sprite = scopes[size_t(Scopeindexvalue)];
        }
    }
    Stopfire();
    _Playermovementref = Playermovement::Obj;
    _layermask = gw::LayerMask::AllExcept(8);
}

// May be called on every frame while the trigger is held. `nextTime` advances by `sendRate` from
// the planned time, not the actual one, so frame delays do not add up: with a rate of 0.1 and a
// shot due at 5.10 but fired at 5.11, the next is due at 5.20. After a pause, a shot at 8.00 sets
// the next to 8.10.
void WeaponManger::Call_Fire() {
    const float now = gw::Time::time();
    if (now < nextTime) return;
    Firenow();
    nextTime += sendRate;
    // After a break, or below the fire rate, the cadence starts again from this shot.
    if (now >= nextTime) nextTime = now + sendRate;
}

void WeaponManger::Firenow() {
    FiredBullets += 1;
    GameManager* gm = GameManager::_instance.get();
    if (Isreloading || !gm || gm->m_GameState != GameManager::e_GameState::GamePlay) return;

    // The zombies are alerted only when the ray meets something within range; a shot into open
    // space skips both calls.
    if (Camerobj && gw::Physics::Raycast(Camerobj->transform().position(), Camerobj->transform().forward(), hit, kShotRange, _layermask)) {
        if (LevelInfo* level = gm->scr_levelInfo.get()) level->AlertAllZombies();
        dispatch(hit);
    }
    // Hit or miss, the counter shows what is left.
    showMagazine(std::max(0, MagazineSize - FiredBullets));

    if (gw::AudioSource* source = fireAudioSource.get()) {
        source->clip = fireSound;
        // Varies the pitch a little from shot to shot; a random value of 0.5 gives 0.98 + 0.05 =
        // 1.03.
        source->pitch = 0.98f + 0.1f * gw::Random::value();
        source->Play();
    }
    Playercontrol* player = Playercontrol::Obj.get();
    if (player) player->SetCamShootanimnow();
    // With a magazine of 30, the thirtieth round is still fired in full before the reload begins.
    if (FiredBullets >= MagazineSize) {
        if (player) player->Reloadnow();
        Stopfire();
        Isreloading = true;
    }
    StartCoroutine(ejectshell(0.1f));
}

// Chooses the reaction by the tag of what was hit. Body, Head and Untagged must match exactly,
// while mines, barrels and time bombs need only contain their marker. Zombies are looked up
// through the collider's parents, but explosives must carry their component on the hit object
// itself.
void WeaponManger::dispatch(const gw::RaycastHit& h) {
    const std::string& tag = h.tag;
    gw::GameObject* target = h.gameObject;
    Poolmanager* pool = _Poolmanagerobj.get();
    if (tag == "Body") {
        const Playercontrol* player = Playercontrol::Obj.get();
        // Body damage comes from the first entry of the player's damage list, or 0 without one; a
        // head hit passes a fixed 100.
        const float damage = player && !player->Weapondamagevalues.empty() ? float(player->Weapondamagevalues[0]) : 0.f;
        if (auto* zombie = h.collider ? h.collider->GetComponentInParent<ZombieController>() : nullptr) zombie->ApplyDamege(damage, 0);
        if (pool)
            if (gw::GameObject* blood = pool->GetPoolobject(kBloodKind)) blood->transform().position(h.point);
    } else if (tag == "Head") {
        if (auto* zombie = h.collider ? h.collider->GetComponentInParent<ZombieController>() : nullptr) zombie->ApplyDamege(100, 1);
    } else if (contains(tag, "LandMine_Exp")) {
        if (auto* mine = target ? target->GetComponent<LandMineManager>() : nullptr) mine->Explosion_Call();
    } else if (contains(tag, "Barrel_Exp") || contains(tag, "TimeBomb")) {
        // Time bombs carry the barrel's explosive.
        if (auto* barrel = target ? target->GetComponent<BarrelManager>() : nullptr) barrel->Call_Explosion();
    }
    if (tag == "Untagged" && pool)
        if (gw::GameObject* mark = pool->GetPoolobject(kImpactKind)) {
            mark->transform().position(h.point);
            // Turns the mark's up axis onto the surface normal: on a level floor it stays upright,
            // on a wall it points straight out.
            mark->transform().rotation(glm::rotation(glm::vec3(0, 1, 0), glm::normalize(h.normal)));
        }
}

void WeaponManger::showMagazine(int value) const {
    if (UIcontrol* display = UIcontrol::Obj.get())
        if (gw::Text* counter = display->_MegazineSize.get()) counter->text = std::to_string(value);
}

void WeaponManger::Stopfire() {
    gw::SetActive(Muzzleflareobj, false);
    gw::SetActive(Muzzleflareobjwhenzoom, false);
}

// Sets both flash objects every frame, so a change made elsewhere lasts only until the next pass.
// Without a player they keep their last state.
void WeaponManger::LateUpdate() {
    const Playermovement* move = _Playermovementref.get();
    const Playercontrol* player = move ? move->_playercontrolref.get() : nullptr;
    if (!player) return;
    const bool flash = !Isreloading && player->IsFireing;
    gw::SetActive(Muzzleflareobj, flash);
    gw::SetActive(Muzzleflareobjwhenzoom, flash);
}

// Ends a reload: the shot count and the block on firing are cleared together, and the counter
// shows a full magazine.
void WeaponManger::MagazineFill() {
    FiredBullets = 0;
    Isreloading = false;
    showMagazine(MagazineSize);
}

gw::Routine WeaponManger::ejectshell(float waitTime) {
    co_await gw::WaitForSeconds{waitTime};
    // Looked up after the wait, since the ejection point may have gone in the meantime.
    gw::GameObject* port = shellPos.get();
    if (!port) co_return;
    gw::GameObject* spent = nullptr;
    if (Bulletshells.size() < kMaxShells) {
        spent = shell.Instantiate(port->transform().position(), port->transform().rotation());
        if (!spent) co_return;
        Bulletshells.push_back(spent);
    } else {
        for (const auto& s : Bulletshells)
            if (s && !s->activeSelf()) {
                spent = s.get();
                break;
            }
        if (!spent) co_return;  // all ten still tumbling
        // A reused shell would otherwise carry the speed and spin of its last flight into this
        // one.
        if (auto* body = spent->GetComponent<gw::Rigidbody>()) {
            body->velocity(glm::vec3(0));
            body->angularVelocity(glm::vec3(0));
        }
        spent->SetActive(true);
        spent->transform().SetPositionAndRotation(port->transform().position(), port->transform().rotation());
    }
    auto* body = spent->GetComponent<gw::Rigidbody>();
    if (!body) co_return;
    const Playermovement* move = _Playermovementref.get();
    const gw::CharacterController* cc = move ? move->controller.get() : nullptr;
    const float v = cc ? glm::length(cc->velocity()) : 0.f;
    const gw::Transform& p = port->transform();
    // Standing still, the shell is pushed only to the port's left with a force of 25. On the move
    // the push grows with speed and gains a backward part: at speed 4 it is 100 in each direction.
    if (v <= 0) {
        body->AddForce(-kShellKick * p.right());
    } else {
        body->AddForce(-kShellKick * v * p.forward());
        body->AddForce(-kShellKick * v * p.right());
    }
}
