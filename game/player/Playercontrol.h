#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Core.h"

namespace gw {
class Animator;
}
class Camfollow;
class Playermovement;
class WeaponManger;

// The player character: stance, health and deaths, firing and reloading, the
// scope zoom, grenade throws and time bombs. Every frame it eases the field of
// view and, after all updates, poses chest and head toward the aim point and
// eases the camera target toward the stance's offsets.
class Playercontrol : public gw::Behaviour {
    GW_COMPONENT(Playercontrol, gw::Behaviour)
public:
    enum class Playerstates { Normal = 0, Crouch = 1, Prone = 2 };

    static inline gw::Ref<Playercontrol> Obj;
    // A grenade leaves the hand at this speed along the view, in m/s.
    static constexpr float kGrenadeSpeed = 15.f;

    gw::Ref<gw::GameObject> Mainpalyerobj;
    gw::Ref<gw::Animator> _Anim;
    gw::Ref<gw::GameObject> Chest;
    gw::Ref<gw::GameObject> head;
    gw::Ref<gw::GameObject> Target;
    glm::vec3 offset{0};
    glm::vec3 Headoffset{0};
    gw::Ref<gw::GameObject> Cameratarget;
    bool IsCrouching = false;
    bool IsProne = false;
    bool IsReloading = false;
    gw::Ref<Camfollow> _Camfollowref;
    std::vector<gw::Ref<gw::GameObject>> Allguns;
    std::vector<gw::Ref<gw::GameObject>> Allassaultgunszoom;
    bool Issnipergun = false;
    int Zoomfieldofviewvalue = 25;
    std::vector<int> Weapondamagevalues;
    gw::Ref<Playermovement> _playermovementref;
    Playerstates Currentplayerstate = Playerstates::Normal;
    Playerstates Previousplayerstate = Playerstates::Normal;
    glm::vec3 Camtargetpos{0};
    float Camyoffsetval = 3.75f;
    float Camzoffsetval = -1;
    float Camxoffsetval = 0.7f;
    float camspeedval = 2;
    float timeval = 0;
    float Maxtimeval = 0;
    bool IsShooting = false;
    bool IsFireing = false;
    bool IsZoom = false;
    bool Savezoomstatus = false;
    uint32_t Normalcammask = ~0u;
    uint32_t Zoomcameramask = ~0u;
    float Previouscamyoffset = 0;
    gw::Template Granadeprefab;
    gw::Ref<gw::GameObject> Granadepos;
    gw::Template TimeBombprefab;
    std::vector<gw::Ref<gw::GameObject>> mlist_TimeBombs;
    bool _isHit = false;  // the camera's wall test for a time bomb
    bool Isdead = false;
    float Health = 100;
    int Nooftimesdead = 0;
    gw::Ref<gw::GameObject> Lefthandobj;

    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnAnimatorIK(int layerIndex) override;

    void Idlenow();
    void Crouchnow();
    void Pronenow();
    void CheckCrouch();
    void CheckProne();
    void Setweightnow();
    void SetPlayeranim();
    void Firenow();
    void Stopfire();
    void Firebulletsnow();
    void SetCamShootanimnow();
    void SetIdlecamanim();
    void Reloadnow();
    void Refillmagazine();
    void Zoombuttonclicked();
    void Checkscopeimagestatus();
    void Applyzoommask();
    void Throwgrenade();
    void Throwgrenadenow();
    void SetTimeBomb();
    void Checkhealth(int damage);

    // The gun on element 0 of Allguns, when it carries a weapon.
    WeaponManger* activeWeapon() const;
    // How far the running reload has come, 0..1 (0 when none runs).
    float reloadProgress() const;
    // The zoom the player asked for: during a reload, the one that comes back after it.
    bool zoomWanted() const;
    // A throw between the press and the grenade leaving the hand; another
    // press waits for it, so the stored count never goes below 0.
    bool throwPending() const { return throwPending_; }

    static void Operations(gw::OperationList<Playercontrol>& ops) {
        ops("Idlenow", &Playercontrol::Idlenow)("Crouchnow", &Playercontrol::Crouchnow)("Pronenow", &Playercontrol::Pronenow)(
            "CheckCrouch", &Playercontrol::CheckCrouch)("CheckProne", &Playercontrol::CheckProne)(
            "Setweightnow", &Playercontrol::Setweightnow)("SetPlayeranim", &Playercontrol::SetPlayeranim)(
            "Firenow", &Playercontrol::Firenow)("Stopfire", &Playercontrol::Stopfire)(
            "Firebulletsnow", &Playercontrol::Firebulletsnow)("SetCamShootanimnow", &Playercontrol::SetCamShootanimnow)(
            "SetIdlecamanim", &Playercontrol::SetIdlecamanim)("Reloadnow", &Playercontrol::Reloadnow)(
            "Refillmagazine", &Playercontrol::Refillmagazine)("Zoombuttonclicked", &Playercontrol::Zoombuttonclicked)(
            "Checkscopeimagestatus", &Playercontrol::Checkscopeimagestatus)("Applyzoommask", &Playercontrol::Applyzoommask)(
            "Throwgrenade", &Playercontrol::Throwgrenade)("Throwgrenadenow", &Playercontrol::Throwgrenadenow)(
            "SetTimeBomb", &Playercontrol::SetTimeBomb)("Checkhealth", &Playercontrol::Checkhealth);
    }

private:
    void stance(Playerstates state);
    bool throwPending_ = false;
    float reloadStarted_ = 0;
};
