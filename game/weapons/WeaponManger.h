/*
 * Declares the gun's settings together with the state that lasts between shots. `FiredBullets` and
 * `Isreloading` form the magazine state, which `Firenow` advances and `MagazineFill` resets;
 * `nextTime` and `sendRate` pace the calls to `Call_Fire`.
 */
#pragma once

#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Core.h"
#include "engine/physics/Physics.h"

namespace gw {
class AudioSource;
}
class Playermovement;
class Poolmanager;

// The gun the player carries: rate of fire, the screen-centre shot ray and
// what it hits, the magazine, the shot sound, muzzle flash and spent shells.
class WeaponManger : public gw::Behaviour {
    GW_COMPONENT(WeaponManger, gw::Behaviour)
public:
    // Refers to the gun that woke last, as each `Awake` overwrites it.
    static inline gw::Ref<WeaponManger> myScript;

    int MagazineSize = 30;
    // Counts up from the last fill; the counter shows the difference, so 12 of 30 fired reads 18.
    int FiredBullets = 0;
    bool Is_Sniper = false;
    int Fieldofviewvalue = 60;
    gw::Ref<Poolmanager> _Poolmanagerobj;
    gw::Ref<gw::GameObject> Muzzleflareobj;
    gw::Ref<gw::GameObject> Muzzleflareobjwhenzoom;
    // Picks the sprite from the display's scope list, for sniper guns only.
    int Scopeindexvalue = 0;
    std::vector<gw::Ref<gw::GameObject>> Bulletshells;
    gw::Template shell;
    gw::Ref<gw::GameObject> shellPos;
    gw::Ref<Playermovement> _Playermovementref;
    uint32_t _layermask = 0;
    gw::Ref<gw::GameObject> Camerobj;
    // Game time before which `Call_Fire` does nothing.
    float nextTime = 0;
    float sendRate = 0.1f;
    bool Isreloading = false;
    // Overwritten by the shot ray and passed to `dispatch` straight away.
    gw::RaycastHit hit;
    gw::AudioClipPtr fireSound;
    gw::Ref<gw::AudioSource> fireAudioSource;

    void Awake() override;
    void Start() override;
    void LateUpdate() override;

    void Call_Fire();
    void Firenow();
    void Stopfire();
    void MagazineFill();
    gw::Routine ejectshell(float waitTime);

    static void Operations(gw::OperationList<WeaponManger>& ops) {
        ops("Call_Fire", &WeaponManger::Call_Fire)("Firenow", &WeaponManger::Firenow)("Stopfire", &WeaponManger::Stopfire)(
            "MagazineFill", &WeaponManger::MagazineFill);
    }

private:
    void showMagazine(int value) const;
    void dispatch(const gw::RaycastHit& h);
};
