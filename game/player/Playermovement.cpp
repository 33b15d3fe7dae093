/*
 * Turns stick or axis input into a camera-relative velocity once a frame and hands it to the
 * CharacterController. Playercontrol's stance and fire flags set the speed and can hold the body
 * still. isGrounded then picks between jumping or landing and gathering fall speed; without a
 * controller, Update stops once targetDirection is worked out.
 */
#include "game/player/Playermovement.h"

#include "engine/anim/Animator.h"
#include "engine/input/Input.h"
#include "engine/physics/CharacterController.h"
#include "game/hud/UIcontrol.h"
#include "game/player/Playercontrol.h"
#include "game/player/Virtualjoystick.h"

namespace {
// A fall longer than this lands hard.
constexpr float kHardLanding = 10.f;
// Movement floats ease over half a second, stepped at twice the frame.
constexpr float kDamping = 0.5f;
}  // namespace

void Playermovement::Awake() { Obj = this; }

void Playermovement::Start() {
    reference = gw::GameObject::Create("reference");
    Fallpos = transform().position().y;
}

void Playermovement::damp(const char* name, float value) {
    if (gw::Animator* a = Playeranim.get()) a->SetFloat(name, value, kDamping, gw::Time::deltaTime() * 2);
}

void Playermovement::Update() {
    const Virtualjoystick* stick = _Joystick.get();
    horizontal = stick ? stick->Horizontal() : gw::Input::GetAxis("Horizontal");
    Vertical = stick ? stick->Vertical() : gw::Input::GetAxis("Vertical");

    if (gw::GameObject* ref = reference.get(); ref && mycamera) {
        const float yaw = mycamera->transform().eulerAngles().y;
        // Yaw alone is copied, so a camera looking up or down does not tilt or shorten the walk
        // direction.
        ref->transform().eulerAngles({0, yaw, 0});
        forward = ref->transform().forward();
        // Forward turned a quarter to the right: (0, 0, 1) gives (1, 0, 0).
        right = {forward.z, 0, -forward.x};
    }
    const Playercontrol* pc = _playercontrolref.get();
    const bool crouching = pc && pc->IsCrouching, prone = pc && pc->IsProne, firing = pc && pc->IsFireing;
    speed = crouching ? 2.f : prone ? 1.f : 5.f;
    targetDirection = horizontal * right + Vertical * forward;

    gw::CharacterController* cc = controller.get();
    if (!cc) return;
    cc->enabled(true);
    gw::Animator* anim = Playeranim.get();
    const float now = gw::Time::time();
    if (cc->isGrounded) {
        const bool wantsJump = (gw::Input::GetButton("Jump") || UIcontrol::CheckJump) && now > nextjump;
        if (wantsJump) {
            nextjump = now + jumpinterval;
            moveDirection.y = jumpHeight;
            if (anim) anim->SetTrigger("Jump");
        } else if (anim) {
            anim->SetBool("Jump", false);
        }
        if (prone && firing) {
            damp("Horizontal", 0);
            damp("Vertical", 0);
            if (anim) anim->SetLayerWeight(2, 1);
        } else {
            damp("Horizontal", horizontal);
            damp("Vertical", Vertical);
            if (prone && anim) anim->SetLayerWeight(2, 0);
        }
        if (anim && anim->GetBool("Fall")) {
            // Fallpos was taken as the fall began: dropping from 25 to 12 is 13, over the limit,
            // and sets Land.
            if (std::abs(transform().position().y - Fallpos) > kHardLanding) anim->SetBool("Land", true);
            anim->SetBool("Fall", false);
        }
    } else {
        moveDirection.y -= gravity * gw::Time::deltaTime();
        // Pushed on for as long as the character is airborne, so after landing the next jump waits
        // jumpinterval from the last frame in the air.
        nextjump = now + jumpinterval;
        if (anim && !anim->GetBool("Jump") && !anim->GetBool("Fall")) {
            anim->SetBool("Land", false);
            anim->SetBool("Fall", true);
            Fallpos = transform().position().y;
        }
    }
    moveDirection.x = targetDirection.x * speed;
    moveDirection.z = targetDirection.z * speed;
    // Firing while prone pins the body: neither the stick nor gravity moves it until fire is
    // released.
    if (cc->enabled() && !(prone && firing)) cc->Move(moveDirection * gw::Time::deltaTime());
}
