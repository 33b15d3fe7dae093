#include "content/anim/PlayerControllers.h"

#include <string_view>

#include "content/ContentCache.h"
#include "content/anim/HumanoidClips.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "game/player/CameraKick.h"
#include "game/player/Camfollow.h"
#include "game/player/Playercontrol.h"
#include "game/player/Playermovement.h"

namespace gw::content {

namespace {

using Mode = AnimatorConditionMode;
using H = HumanoidClips;
using B = HumanBone;

// Damped stick input past this counts as moving.
constexpr float kMoving = 0.1f;
// The game's reload, in seconds.
constexpr float kReloadSeconds = 2.5f;

const std::vector<HumanBone> kUpperBody = {B::Spine, B::Chest, B::Neck, B::Head,
                                           B::LeftUpperArm, B::LeftLowerArm, B::LeftHand,
                                           B::RightUpperArm, B::RightLowerArm, B::RightHand};

// Transitions carry their conditions as AND; moving is any axis past the
// dead band either way, so it takes one transition per axis and side.
void whenMoving(AnimatorState& from, const char* to) {
    for (const char* axis : {"Horizontal", "Vertical"}) {
        from.addTransition(to).when(axis, Mode::Greater, kMoving).crossfade(0.2f);
        from.addTransition(to).when(axis, Mode::Less, -kMoving).crossfade(0.2f);
    }
}

void whenStill(AnimatorState& from, const char* to) {
    from.addTransition(to)
        .when("Horizontal", Mode::Less, kMoving).when("Horizontal", Mode::Greater, -kMoving)
        .when("Vertical", Mode::Less, kMoving).when("Vertical", Mode::Greater, -kMoving)
        .crossfade(0.25f);
}

// Every ground state leaves for the air: a jump, or walking off an edge.
void leavesTheGround(AnimatorState& s) {
    s.addTransition("Jump").when("Jump", Mode::If).crossfade(0.1f);
    s.addTransition("Fall").when("Fall", Mode::If).crossfade(0.2f);
}

// Back on the ground, to the pose of the stance the bools name; the stance
// triggers may have been spent while in the air.
void landsInStance(AnimatorState& s, float exitAt, bool onlyOnceLanded) {
    auto add = [&](const char* to, const char* mode) -> AnimatorTransition& {
        AnimatorTransition& t = s.addTransition(to).crossfade(0.25f);
        if (exitAt > 0) t.exitAt(exitAt);
        if (onlyOnceLanded) t.when("Fall", Mode::IfNot);
        if (mode) t.when(mode, Mode::If);
        return t;
    };
    add("Crouch", "Crouchmode");
    add("Prone", "Pronemode");
    add("Idle", nullptr);
}

// States live in a vector that grows as they are added: add them all, then
// take references.
AnimatorState& state(AnimatorLayer& layer, std::string_view name) { return layer.states[size_t(layer.findState(name))]; }

void buildLocomotion(AnimatorLayer& base) {
    base.addState("Idle", H::Aim());
    base.addState("Walk", H::AimWalk());
    base.addState("Crouch", H::Crouch());
    base.addState("CrouchWalk", H::CrouchWalk());
    base.addState("Prone", H::Prone());
    base.addState("ProneCrawl", H::ProneCrawl());
    base.addState("Jump", H::Jump());
    base.addState("Fall", H::Fall());
    // A hard landing dips into the crouch for a moment.
    base.addState("Land", H::Crouch());
    base.defaultState = "Idle";

    // A stance trigger enters its pose from anywhere but the air, itself
    // included, so it is always spent and never fires late.
    for (const char* stance : {"Idle", "Crouch", "Prone"})
        base.addAnyStateTransition(stance).when(stance, Mode::If).when("Fall", Mode::IfNot).crossfade(0.25f).canTransitionToSelf = true;

    for (const char* ground : {"Idle", "Walk", "Crouch", "CrouchWalk", "Prone", "ProneCrawl", "Land"}) leavesTheGround(state(base, ground));
    whenMoving(state(base, "Idle"), "Walk");
    whenStill(state(base, "Walk"), "Idle");
    whenMoving(state(base, "Crouch"), "CrouchWalk");
    whenStill(state(base, "CrouchWalk"), "Crouch");
    whenMoving(state(base, "Prone"), "ProneCrawl");
    whenStill(state(base, "ProneCrawl"), "Prone");

    // Playermovement sets "Fall" the first airborne frame after the jump's
    // trigger is spent; the jump plays out before the fall takes over.
    AnimatorState& jump = state(base, "Jump");
    jump.addTransition("Fall").exitAt(0.7f).when("Fall", Mode::If).crossfade(0.2f);
    landsInStance(jump, 0.7f, true);
    AnimatorState& fall = state(base, "Fall");
    fall.addTransition("Land").when("Land", Mode::If).crossfade(0.08f);
    landsInStance(fall, 0, true);
    landsInStance(state(base, "Land"), 0.1f, false);
}

void buildUpperBody(AnimatorLayer& upper) {
    upper.mask = kUpperBody;
    upper.addState("Aim", H::Aim());
    upper.addState("Fire", H::Fire());
    const AnimationClipPtr reload = H::Reload();
    upper.addState("Reload", reload, reload->length / kReloadSeconds);
    upper.addState("Throw", H::Throw());
    upper.defaultState = "Aim";

    upper.addAnyStateTransition("Reload").when("Reload", Mode::If).crossfade(0.15f);
    // A new throw starts over, so the arm always releases as the grenade leaves.
    upper.addAnyStateTransition("Throw").when("Idlethrowgrenade", Mode::If).crossfade(0.1f).canTransitionToSelf = true;
    // Prone shots belong to layer 2; left unspent here, it sees them.
    state(upper, "Aim").addTransition("Fire").when("Fire", Mode::If).when("Isprone", Mode::IfNot).crossfade(0.03f);
    state(upper, "Fire").addTransition("Aim").exitAt(1).crossfade(0.06f);
    // A reload pressed again while one runs is spent as this one ends, with
    // the game's reload.
    AnimatorState& reloading = state(upper, "Reload");
    reloading.addTransition("Aim").exitAt(1).when("Reload", Mode::If).crossfade(0.2f);
    reloading.addTransition("Aim").exitAt(1).crossfade(0.2f);
    state(upper, "Throw").addTransition("Aim").exitAt(1).crossfade(0.2f);
}

void buildProneUpperBody(AnimatorLayer& prone) {
    prone.mask = kUpperBody;
    prone.addState("ProneAim", H::Prone());
    prone.addState("ProneFire", H::ProneFire());
    state(prone, "ProneAim").addTransition("ProneFire").when("Fire", Mode::If).when("Isprone", Mode::If).crossfade(0.03f);
    state(prone, "ProneFire").addTransition("ProneAim").exitAt(1).crossfade(0.06f);
}

AnimatorControllerPtr buildCharacter() {
    auto c = std::make_shared<AnimatorController>("Player");
    for (const char* t : {"Idle", "Crouch", "Prone", "Fire", "Reload", "Idlethrowgrenade", "Crouchfire", "Idlefire", "Jump"})
        c->addTrigger(t);
    for (const char* b : {"Isprone", "Idlemode", "Crouchmode", "Pronemode", "IsSniper", "Fall", "Land"}) c->addBool(b);
    c->addFloat("Horizontal").addFloat("Vertical");
    buildLocomotion(c->addLayer("Locomotion"));
    buildUpperBody(c->addLayer("UpperBody", 1));
    buildProneUpperBody(c->addLayer("ProneUpperBody", 0));
    c->prepare();
    return c;
}

AnimatorControllerPtr buildCameraRig() {
    auto c = std::make_shared<AnimatorController>("CameraRig");
    c->addBool("IsFiring").addBool("Ismoving");
    auto& base = c->addLayer("Base");
    base.ikPass = false;
    for (const char* s : {"Idle", "Shoot", "Move"}) base.addState(s, nullptr);
    base.addAnyStateTransition("Shoot").when("IsFiring", Mode::If).crossfade(0);
    base.addAnyStateTransition("Move").when("IsFiring", Mode::IfNot).when("Ismoving", Mode::If).crossfade(0);
    base.addAnyStateTransition("Idle").when("IsFiring", Mode::IfNot).when("Ismoving", Mode::IfNot).crossfade(0);
    c->prepare();
    return c;
}

}  // namespace

AnimatorControllerPtr PlayerControllers::Character() {
    return ContentCache::get<AnimatorController>("Character", buildCharacter);
}

AnimatorControllerPtr PlayerControllers::CameraRig() {
    return ContentCache::get<AnimatorController>("CameraRig", buildCameraRig);
}

PlayerAnimators PlayerControllers::attach(GameObject& character, GameObject& cameraRig, GameObject& camera) {
    PlayerAnimators out;
    out.character = character.AddComponent<Animator>();
    out.character->controller = Character();
    out.cameraRig = cameraRig.AddComponent<Animator>();
    out.cameraRig->controller = CameraRig();
    out.kick = camera.AddComponent<CameraKick>();
    out.kick->rigAnim = out.cameraRig;
    if (auto* control = character.GetComponent<Playercontrol>()) control->_Anim = out.character;
    if (auto* move = character.GetComponent<Playermovement>()) move->Playeranim = out.character;
    if (auto* rig = cameraRig.GetComponent<Camfollow>()) rig->CamAnim = out.cameraRig;
    return out;
}

}  // namespace gw::content
