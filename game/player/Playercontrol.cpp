/*
 * Keeps the player's actions as flags that button calls set and that Update, LateUpdate and the IK
 * pass act on. Holding fire raises IsFireing, and Update then fires every frame outside a reload
 * until Stopfire. Zoom changes go through Checkscopeimagestatus, which writes the camera offsets
 * LateUpdate eases toward. Reloads and grenade throws finish later through Invoke, with
 * IsReloading and throwPending_ blocking a second start in between.
 */
#include "game/player/Playercontrol.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/StaticVariables.h"
#include "game/hud/UIcontrol.h"
#include "game/player/Camfollow.h"
#include "game/player/Playermovement.h"
#include "game/weapons/WeaponManger.h"

namespace {

// The field of view out of zoom, and while shooting or for 2 s after.
constexpr float kNormalFov = 60.f;
constexpr float kShootingFov = 40.f;
constexpr float kShootingTimeout = 2.f;
constexpr float kReloadTime = 2.5f;
constexpr float kThrowDelay = 0.5f;
constexpr float kZoomMaskDelay = 0.25f;
constexpr float kBombAhead = 4.f;

template <class T>
void showObjectOf(const gw::Ref<T>& c, bool on) {
    if (T* x = c.get()) x->gameObject()->SetActive(on);
}

void showCrosshair(const UIcontrol& display, bool on) {
    if (gw::Image* cross = display.Crosshair.get()) {
        cross->gameObject()->SetActive(on);
        cross->enabled(true);
    }
}

struct StanceRow {
    const char* trigger;
    bool prone;
    bool idleMode, crouchMode, proneMode;
    float layer1, layer2;
    float camHeight;
};

// Indexed by the numeric value of Playerstates, so the rows must stay in the order Normal, Crouch,
// Prone, and a new state needs its row at the matching place.
constexpr StanceRow kStances[] = {
    {"Idle", false, true, false, false, 1, 0, 4},
    {"Crouch", false, false, true, false, 1, 0, 3},
    {"Prone", true, false, false, true, 0, 1, 2},
};

}  // namespace

void Playercontrol::Awake() {
    Obj = this;
    // The rig starts facing the way the character does.
    if (Camfollow* rig = _Camfollowref.get(); rig && Mainpalyerobj) {
        gw::Transform& t = rig->transform();
        const glm::vec3 e = t.eulerAngles();
        t.eulerAngles({e.x, Mainpalyerobj->transform().eulerAngles().y, e.z});
    }
}

void Playercontrol::Start() {
    if (gw::Animator* anim = _Anim.get()) {
        if (gw::Transform* t = anim->GetBoneTransform(gw::HumanBone::Spine)) Chest = t->gameObject();
        if (gw::Transform* t = anim->GetBoneTransform(gw::HumanBone::Head)) head = t->gameObject();
    }
    Setweightnow();
    if (gw::Animator* anim = _Anim.get()) anim->SetLayerWeight(2, 1);
    Idlenow();
    for (const auto& g : Allguns) gw::SetActive(g, false);
    if (!Allguns.empty()) gw::SetActive(Allguns[0], true);
}

WeaponManger* Playercontrol::activeWeapon() const {
    if (Allguns.empty() || !Allguns[0]) return nullptr;
    return Allguns[0]->GetComponent<WeaponManger>();
}

// Both flags are set from the same state, so a call leaves at most one of crouch and prone true.
// The row's height also goes into Previouscamyoffset, the base that the zoom code offsets from.
void Playercontrol::stance(Playerstates state) {
    const StanceRow& row = kStances[int(state)];
    if (gw::Animator* anim = _Anim.get()) {
        anim->SetTrigger(row.trigger);
        anim->SetBool("Isprone", row.prone);
        anim->SetBool("Idlemode", row.idleMode);
        anim->SetBool("Crouchmode", row.crouchMode);
        anim->SetBool("Pronemode", row.proneMode);
        anim->SetLayerWeight(1, row.layer1);
        anim->SetLayerWeight(2, row.layer2);
    }
    IsCrouching = state == Playerstates::Crouch;
    IsProne = state == Playerstates::Prone;
    Camyoffsetval = Previouscamyoffset = row.camHeight;
    Currentplayerstate = state;
}

void Playercontrol::Idlenow() { stance(Playerstates::Normal); }
void Playercontrol::Crouchnow() { stance(Playerstates::Crouch); }
void Playercontrol::Pronenow() { stance(Playerstates::Prone); }

// Only IsCrouching is tested, so from prone this goes straight to a crouch instead of standing up.
void Playercontrol::CheckCrouch() {
    if (IsCrouching) Idlenow();
    else Crouchnow();
}

void Playercontrol::CheckProne() {
    if (IsProne) Idlenow();
    else Pronenow();
}

void Playercontrol::Setweightnow() {
    if (gw::Animator* anim = _Anim.get()) anim->SetLayerWeight(1, 1);
}

void Playercontrol::SetPlayeranim() {
    if (gw::Animator* anim = _Anim.get()) anim->SetBool("IsSniper", Issnipergun);
}

void Playercontrol::Update() {
    const float dt = gw::Time::deltaTime();
    if (gw::Camera* cam = _Camfollowref ? _Camfollowref->_cameraobj.get() : nullptr) {
        float goal = IsShooting ? kShootingFov : kNormalFov;
        if (IsZoom) {
            const WeaponManger* w = activeWeapon();
            goal = float(w ? w->Fieldofviewvalue : Zoomfieldofviewvalue);
        }
        // Closes a share of the gap each frame: at 0.02 s the share is 0.1, so 60 heading for 40
        // becomes 58. The clamp keeps a frame longer than 0.2 s from overshooting the goal.
        cam->fieldOfView += (goal - cam->fieldOfView) * std::clamp(5.f * dt, 0.f, 1.f);
    }

    if (IsFireing) {
        Firebulletsnow();
        if (IsReloading) SetIdlecamanim();
        else SetCamShootanimnow();
        IsShooting = true;
        // Each frame with fire held restarts the window, even during a reload, so it runs from the
        // last such frame: if that was at 10 s, IsShooting clears once timeval passes 12.
        timeval = gw::Time::time();
        Maxtimeval = timeval + kShootingTimeout;
    } else {
        SetIdlecamanim();
    }
    if (IsShooting && timeval != 0) {
        timeval += dt;
        if (timeval > Maxtimeval) {
            IsShooting = false;
            timeval = 0;
        }
    }
}

void Playercontrol::LateUpdate() {
    if (gw::GameObject* aim = Target.get()) {
        const glm::vec3 at = aim->transform().position();
        auto pose = [&](gw::GameObject* bone, const glm::vec3& euler) {
            if (!bone) return;
            // LookAt replaces the bone's rotation, and the offset is multiplied on the right so
            // that it turns in the bone's own axes; swapping the factors would apply it in world
            // axes.
            bone->transform().LookAt(at);
            bone->transform().rotation(bone->transform().rotation() * gw::Transform::Euler(euler));
        };
        // The chest goes first because turning the spine carries the head with it. While prone the
        // chest is not aimed, but the head still is.
        if (!IsProne) pose(Chest.get(), offset);
        pose(head.get(), Headoffset);
    }
    Camtargetpos = {Camxoffsetval, Camyoffsetval, Camzoffsetval};
    if (gw::GameObject* t = Cameratarget.get()) {
        // At 0.02 s a frame this covers 4% of the way at speed 2 and 30% at the zoom's 15. Clamped
        // at 1, a long frame lands on the target instead of passing it.
        const float k = std::clamp(camspeedval * gw::Time::deltaTime(), 0.f, 1.f);
        t->transform().localPosition(glm::mix(t->transform().localPosition(), Camtargetpos, k));
    }
}

void Playercontrol::OnAnimatorIK(int) {
    gw::Animator* anim = _Anim.get();
    if (!anim) return;
    const bool grip = IsProne && !IsReloading && Lefthandobj;
    // The weights are written even when they are 0, so the hand returns to its animation once the
    // player leaves prone, starts a reload or has no Lefthandobj.
    anim->SetIKPositionWeight(gw::AvatarIKGoal::LeftHand, grip ? 1.f : 0.f);
    anim->SetIKRotationWeight(gw::AvatarIKGoal::LeftHand, grip ? 1.f : 0.f);
    if (!grip) return;
    anim->SetIKPosition(gw::AvatarIKGoal::LeftHand, Lefthandobj->transform().position());
    anim->SetIKRotation(gw::AvatarIKGoal::LeftHand, Lefthandobj->transform().rotation());
}

void Playercontrol::Firenow() { IsFireing = true; }

void Playercontrol::Stopfire() {
    IsFireing = false;
    if (WeaponManger* w = activeWeapon()) w->Stopfire();
}

void Playercontrol::Firebulletsnow() {
    if (IsReloading) return;
    if (gw::Animator* anim = _Anim.get()) anim->SetTrigger("Fire");
    if (WeaponManger* w = activeWeapon()) w->Call_Fire();
}

void Playercontrol::SetCamShootanimnow() {
    if (gw::Animator* cam = _Camfollowref ? _Camfollowref->CamAnim.get() : nullptr) {
        cam->SetBool("IsFiring", true);
        cam->SetBool("Ismoving", false);
    }
}

void Playercontrol::SetIdlecamanim() {
    gw::Animator* cam = _Camfollowref ? _Camfollowref->CamAnim.get() : nullptr;
    if (!cam) return;
    const Playermovement* m = _playermovementref.get();
    const bool moving = m && (m->horizontal != 0 || m->Vertical != 0);
    cam->SetBool("IsFiring", false);
    cam->SetBool("Ismoving", IsZoom && moving);
}

void Playercontrol::Reloadnow() {
    // One reload at a time: a second press would save the dropped zoom as the one to restore.
    if (IsReloading) return;
    if (gw::Animator* anim = _Anim.get()) {
        anim->ResetTrigger("Crouchfire");
        anim->ResetTrigger("Idlefire");
        anim->SetTrigger("Reload");
    }
    Invoke("Refillmagazine", kReloadTime);
    reloadStarted_ = gw::Time::time();
    // The zoom is saved before IsZoom is cleared, and IsReloading is set before the refresh,
    // because zoomWanted reads the saved value only during a reload. Zoomed at the press, this
    // leaves IsZoom false but Enablezoom true.
    Savezoomstatus = IsZoom;
    IsReloading = true;
    IsZoom = false;
    Checkscopeimagestatus();
}

// Ends the reload even when there is no weapon to fill. IsReloading drops and IsZoom returns
// before the refresh, so the view and the zoom button both follow the restored zoom.
void Playercontrol::Refillmagazine() {
    if (!IsReloading) return;
    if (WeaponManger* w = activeWeapon()) w->MagazineFill();
    IsReloading = false;
    IsZoom = Savezoomstatus;
    Checkscopeimagestatus();
}

float Playercontrol::reloadProgress() const {
    if (!IsReloading) return 0;
    return std::clamp((gw::Time::time() - reloadStarted_) / kReloadTime, 0.f, 1.f);
}

void Playercontrol::Zoombuttonclicked() {
    // During a reload the press picks the zoom that comes back after it.
    if (IsReloading) {
        // Enablezoom is written directly because the view stays unzoomed until the refill and
        // needs no refresh now.
        Savezoomstatus = !Savezoomstatus;
        UIcontrol::Enablezoom = Savezoomstatus;
        return;
    }
    IsZoom = !IsZoom;
    Checkscopeimagestatus();
}

bool Playercontrol::zoomWanted() const { return IsReloading ? Savezoomstatus : IsZoom; }

void Playercontrol::Checkscopeimagestatus() {
    UIcontrol* display = UIcontrol::Obj.get();
    if (!display) return;
    UIcontrol::Enablezoom = zoomWanted();  // the zoom button's mirror, never out of step
    showObjectOf(display->Sniperscope, false);
    // The crosshair is this decision's alone: shown exactly while the view is not zoomed.
    showCrosshair(*display, !IsZoom);
    if (IsZoom) {
        camspeedval = 15;
        // Measured from the stance height and not from the current offset, so repeated calls do
        // not sink the camera: standing gives 4 - 0.5 = 3.5, crouching 3 - 0.5 = 2.5.
        Camyoffsetval = Previouscamyoffset - 0.5f;
        Camzoffsetval = 2;
        Camxoffsetval = 0.5f;
        // Not cancelled by a quick un-zoom: the overlay still comes on.
        Invoke("Applyzoommask", kZoomMaskDelay);
        return;
    }
    Camyoffsetval = Previouscamyoffset;
    Camzoffsetval = -1;
    Camxoffsetval = 0.7f;
    camspeedval = 2;
    if (!Allassaultgunszoom.empty()) gw::SetActive(Allassaultgunszoom[0], false);
    if (gw::Camera* cam = _Camfollowref ? _Camfollowref->_cameraobj.get() : nullptr) cam->cullingMask = Normalcammask;
}

void Playercontrol::Applyzoommask() {
    if (Issnipergun) {
        if (UIcontrol* display = UIcontrol::Obj.get()) showObjectOf(display->Sniperscope, true);
    } else if (!Allassaultgunszoom.empty()) {
        gw::SetActive(Allassaultgunszoom[0], true);
    }
    if (gw::Camera* cam = _Camfollowref ? _Camfollowref->_cameraobj.get() : nullptr) cam->cullingMask = Zoomcameramask;
}

void Playercontrol::Throwgrenade() {
    if (throwPending_) return;
    throwPending_ = true;
    if (gw::Animator* anim = _Anim.get()) anim->SetTrigger("Idlethrowgrenade");
    if (IsZoom) {
        IsZoom = false;
        Checkscopeimagestatus();
    }
    Invoke("Throwgrenadenow", kThrowDelay);
}

void Playercontrol::Throwgrenadenow() {
    // Cleared ahead of the early returns, so a throw that comes to nothing still lets the next
    // press through.
    throwPending_ = false;
    const int left = StaticVariables::_iGrenadeCount();
    if (left <= 0) return;  // spent elsewhere since the press
    const glm::vec3 from = Granadepos ? Granadepos->transform().position() : transform().position();
    gw::GameObject* grenade = Granadeprefab.Instantiate(from);
    if (!grenade) return;
    const gw::Camera* cam = _Camfollowref ? _Camfollowref->_cameraobj.get() : nullptr;
    const glm::vec3 ahead = cam ? cam->transform().forward() : transform().forward();
    // An impulse changes velocity by its size over the mass, so scaling by mass gives the same
    // launch speed for any weight: mass 2 takes an impulse of 30 and leaves at 15.
    if (auto* body = grenade->GetComponent<gw::Rigidbody>()) body->AddForce(ahead * body->mass * kGrenadeSpeed, gw::ForceMode::Impulse);
    // Counted only once a grenade exists, so a failed spawn costs none.
    StaticVariables::_iGrenadeCount(left - 1);
    if (UIcontrol* display = UIcontrol::Obj.get()) display->Showavailablegrenadesnow();
}

void Playercontrol::SetTimeBomb() {
    Camfollow* rig = _Camfollowref.get();
    // Has to run before _isHit and the rig's _hit are read, since they describe the outcome of
    // this test.
    if (rig) rig->CheckHitforTimeBomb();
    gw::GameObject* bomb = nullptr;
    if (_isHit && rig) {
        const glm::vec3 n = rig->_hit.normal;
        bomb = TimeBombprefab.Instantiate(rig->_hit.point, gw::Transform::Euler(n));
    } else {
        bomb = TimeBombprefab.Instantiate(transform().position() + kBombAhead * transform().forward());
    }
    if (bomb) mlist_TimeBombs.push_back(bomb);
}

// Hits after death are ignored, so one death is counted once however many follow. Health is not
// floored at 0: 20 less a hit of 30 leaves -10.
void Playercontrol::Checkhealth(int damage) {
    if (Isdead) return;
    Health -= float(damage);
    UIcontrol* display = UIcontrol::Obj.get();
    if (Health <= 0) {
        Isdead = true;
        Nooftimesdead += 1;
        // Two deaths are offered a revive; the third fails the level.
        if (display && Nooftimesdead > 2) {
            display->ShowLevelFail();
        } else if (display) {
            if (gw::Text* caption = display->Resumetypetext.get()) caption->text = "GET 50% HEALTH NOW!";
            display->ShowResuemPage();
        }
    }
    if (display) display->CheckHealth();
}
