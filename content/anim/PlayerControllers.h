#pragma once

#include "engine/anim/AnimatorController.h"

namespace gw {
class Animator;
class GameObject;
}  // namespace gw
class CameraKick;

namespace gw::content {

// The animators of a playable character and of its camera rig.
struct PlayerAnimators {
    Animator* character = nullptr;
    Animator* cameraRig = nullptr;
    CameraKick* kick = nullptr;
};

// Controllers for the player character (shared by all of them) and its
// camera rig, with every parameter Playercontrol and Playermovement set.
//
// Character layers:
//   0 "Locomotion": "Idle" (standing aim), "Walk", "Crouch", "CrouchWalk", "Prone",
//     "ProneCrawl", "Jump", "Fall", "Land". The stance triggers enter a
//     stance; airborne states return to the pose the stance bools name.
//   1 "UpperBody" (spine, chest, neck, head, arms, hands; standing and
//     crouching): "Aim", "Fire", "Reload" (2.5 s), "Throw" (release at 0.5 s).
//   2 "ProneUpperBody" (the same bones, prone firing): "ProneAim", "ProneFire".
// Playercontrol and Playermovement set the weights of layers 1 and 2.
// "Jump" is a trigger that Playermovement also clears and reads as a bool;
// the Animator takes bool calls on a trigger for that. "IsSniper",
// "Idlefire" and "Crouchfire" exist for the game code; no clip differs by them.
class PlayerControllers {
public:
    static constexpr int kLocomotion = 0, kUpperBody = 1, kProneUpperBody = 2;

    static AnimatorControllerPtr Character();
    // Bools "IsFiring" and "Ismoving" in states without clips; CameraKick
    // turns them into the camera's motion.
    static AnimatorControllerPtr CameraRig();

    // Puts an Animator playing Character() on the character root (the rig
    // HumanoidRig built), one playing CameraRig() on the camera rig object and
    // a CameraKick reading it on the camera. Components already on those
    // objects are wired too: Playercontrol::_Anim and Playermovement::
    // Playeranim on the character, Camfollow::CamAnim on the rig. Otherwise
    // wire them from the result:
    //
    //   const auto anims = PlayerControllers::attach(*model, *rigObj, *cam);
    //   control->_Anim = anims.character;
    //   move->Playeranim = anims.character;
    //   rig->CamAnim = anims.cameraRig;
    //
    // Attach before the character first becomes active, so the animator takes
    // the rig's built pose as its rest pose. With the chest looking at
    // "Target", Playercontrol::offset {5, 10, 0} keeps the spine as the aiming
    // clip holds it, and with it the gun pointing ahead.
    static PlayerAnimators attach(GameObject& character, GameObject& cameraRig, GameObject& camera);
};

}  // namespace gw::content
