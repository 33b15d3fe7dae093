/*
 * Poses a humanoid skeleton by formula and by hand-set keys to make the motions of zombies and of
 * a player with a rifle. Each public method starts a ClipBuilder, lets small helpers key one bone
 * at a time (a steady hold, a sine swing or a list of timed poses), then builds the clip. Gaits,
 * crawls and prone poses come from shared recipes that return the unfinished builder, so a caller
 * can still add bones or events. Looping clips finish on the pose they began with; a helper's
 * length has to equal the builder's for that to hold.
 */
#include "content/anim/HumanoidClips.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/ClipBuilder.h"

namespace gw::content {

namespace {

using B = HumanBone;
using glm::vec3;

constexpr float kTau = 6.2831853f;
// Eight steps give nine keys, the last repeating the first when the cycles are whole. Two cycles
// still get a key each quarter turn; with four at phase 0 every key would land on the middle pose
// and the joint would stand still.
constexpr int kCycleKeys = 8;

// Angles follow the rig: a positive X turn tips an upright bone forward and
// swings a hanging limb back.

// A joint swinging between two poses once per clip, starting at `phase`
// (0..1 of the cycle) from the middle.
void swing(ClipBuilder& c, B bone, float length, vec3 a, vec3 b, float phase = 0, float cycles = 1) {
    for (int k = 0; k <= kCycleKeys; ++k) {
        const float u = float(k) / kCycleKeys;
        // s runs from 0 (pose a) to 1 (pose b). Phase 0 starts in the middle heading for b, 0.25
        // starts at b, 0.5 in the middle heading for a, and 0.75 at a. Left and right limbs
        // therefore alternate when their phases lie 0.5 apart.
        const float s = 0.5f + 0.5f * std::sin(kTau * (u * cycles + phase));
        c.rotate(bone, u * length, glm::mix(a, b, s));
    }
}

// Keys the same pose at both ends, so the bone stays put for the whole clip.
void hold(ClipBuilder& c, B bone, float length, vec3 euler) {
    c.rotate(bone, 0, euler).rotate(bone, length, euler);
}

// The hips rising and falling, twice a stride for walks.
void bob(ClipBuilder& c, float length, float depth, float cycles, float drop = 0) {
    for (int k = 0; k <= kCycleKeys; ++k) {
        const float u = float(k) / kCycleKeys;
        // The cosine puts the hips lowest at the start and never above -drop. With two cycles they
        // are also lowest at the half and the end, and highest at the quarters: depth 0.03 and
        // drop 0.37 move them between -0.40 and -0.37.
        c.move(B::Hips, u * length, {0, -drop - depth * (0.5f + 0.5f * std::cos(kTau * u * cycles)), 0});
    }
}

// Keys of a one-off motion: times with a pose each.
struct Key {
    float t;
    vec3 euler;
};
// Times are clip seconds, not shares of the length. The lists in use begin at 0 and end at the
// clip's length, so changing a length means checking the fixed times in between.
void keys(ClipBuilder& c, B bone, std::initializer_list<Key> ks) {
    for (const Key& k : ks) c.rotate(bone, k.t, k.euler);
}

// Legs and arms of a gait; `reach` raises the arms the way zombies hold them.
struct Gait {
    // Angles are in degrees. limp runs from 0 (even steps) towards 1, where the left leg no longer
    // swings back past upright and the right no longer swings ahead of it.
    float length, stride, knee, armSwing, reach, lean, limp, bobDepth;
    bool arms = true;  // false leaves the arms to a grip
};
// Returns the builder rather than a clip, so that a caller can key the arms itself before
// building.
ClipBuilder gait(const char* name, const Gait& g) {
    ClipBuilder c(name, g.length);
    c.loop().smooth();
    const float l = g.length;
    // At time 0 the left leg is fully back and the right fully forward, which is also when bob has
    // the hips lowest. With stride 18 and limp 0.5 the left thigh swings from -18 to 9 and the
    // right from -9 to 18, making the steps uneven.
    swing(c, B::LeftUpperLeg, l, {-g.stride, 0, 0}, {g.stride * (1 - g.limp), 0, 0}, 0.25f);
    swing(c, B::RightUpperLeg, l, {-g.stride * (1 - g.limp), 0, 0}, {g.stride, 0, 0}, 0.75f);
    // The knee runs a quarter cycle off its thigh: the left one bends most at a quarter of the
    // clip, as that leg passes under the body on its way forward, and is straight at three
    // quarters, as it passes going back.
    swing(c, B::LeftLowerLeg, l, {0, 0, 0}, {g.knee, 0, 0}, 0.0f);
    swing(c, B::RightLowerLeg, l, {0, 0, 0}, {g.knee, 0, 0}, 0.5f);
    if (g.arms) {
        // Each arm is phased against the leg on its own side, so left arm and right leg go forward
        // together. Reach 70 with armSwing 10 moves the arm between -80 and -60, and bends the
        // elbow to -29.
        swing(c, B::LeftUpperArm, l, {-g.reach - g.armSwing, 0, -8}, {-g.reach + g.armSwing, 0, -8}, 0.75f);
        swing(c, B::RightUpperArm, l, {-g.reach - g.armSwing, 0, 8}, {-g.reach + g.armSwing, 0, 8}, 0.25f);
        hold(c, B::LeftLowerArm, l, {-15 - g.reach * 0.2f, 0, 0});
        hold(c, B::RightLowerArm, l, {-15 - g.reach * 0.2f, 0, 0});
    }
    swing(c, B::Spine, l, {g.lean, -4, 0}, {g.lean, 4, 0}, 0, 1);
    // The chest turns against the spine and so takes back most of its sway. Spine and chest
    // together lean 1.5 times g.lean, and the head gives back half, leaving the face tipped by
    // about g.lean.
    swing(c, B::Chest, l, {g.lean * 0.5f, 3, 0}, {g.lean * 0.5f, -3, 0}, 0, 1);
    swing(c, B::Head, l, {-g.lean * 0.5f, 0, -3}, {-g.lean * 0.5f, 0, 3 + 10 * g.limp}, 0.1f, 1);
    bob(c, l, g.bobDepth, 2);
    return c;
}

// The rifle grip every player clip starts from: the butt in the right
// shoulder, the right elbow down and out, the left hand under the barrel.
// The guns' turn in the hand (CharacterLooks) is worked out for this grip.
const vec3 kRightUpperArm{-46.1f, -74.3f, 52.8f}, kRightLowerArm{-83, 0, 0}, kRightHand{0, 0, -10};
const vec3 kLeftUpperArm{-70.1f, 11.4f, -21}, kLeftLowerArm{-44.7f, 0, 0};

// Kept apart from the left arm because reloading and throwing leave this hand on the rifle while
// they key the left arm themselves.
void rightHandOnRifle(ClipBuilder& c, float length) {
    hold(c, B::RightUpperArm, length, kRightUpperArm);
    hold(c, B::RightLowerArm, length, kRightLowerArm);
    hold(c, B::RightHand, length, kRightHand);
}

void rifleHold(ClipBuilder& c, float length) {
    rightHandOnRifle(c, length);
    hold(c, B::LeftUpperArm, length, kLeftUpperArm);
    hold(c, B::LeftLowerArm, length, kLeftLowerArm);
}

}  // namespace

AnimationClipPtr HumanoidClips::Idle(int variant) {
    // Any number is accepted here: even ones give the first idle, odd ones the slower, wider sway.
    const float l = variant % 2 ? 3.2f : 2.6f;
    const float sway = variant % 2 ? 6.f : 3.f;
    ClipBuilder c(variant % 2 ? "Idle2" : "Idle1", l);
    c.loop().smooth();
    swing(c, B::Spine, l, {8, 0, -sway}, {12, 0, sway});
    // Two breaths to each sway of the spine; both counts are whole, so the loop closes.
    swing(c, B::Chest, l, {2, 0, 0}, {6, 0, 0}, 0.2f, 2);  // breathing
    swing(c, B::Head, l, {15, -10, 12}, {20, 10, 6}, 0.4f);
    swing(c, B::LeftUpperArm, l, {-5, 0, -6}, {5, 0, -10}, 0.1f);
    swing(c, B::RightUpperArm, l, {5, 0, 6}, {-5, 0, 10}, 0.6f);
    hold(c, B::LeftLowerArm, l, {-20, 0, 0});
    hold(c, B::RightLowerArm, l, {-25, 0, 0});
    hold(c, B::LeftUpperLeg, l, {-3, 0, -3});
    hold(c, B::RightUpperLeg, l, {3, 0, 3});
    bob(c, l, 0.01f, 2);
    return c.build();
}

AnimationClipPtr HumanoidClips::Walk(int variant) {
    // Columns follow Gait's field order, and the last one is left out, so arms stays true. A new
    // row also needs a name below and a higher clamp limit.
    static constexpr Gait gaits[] = {
        {1.4f, 22, 35, 10, 70, 12, 0, 0.03f},    // arms out, shambling
        {1.6f, 18, 30, 15, 0, 18, 0.5f, 0.04f},  // dragging a leg
        {1.3f, 25, 40, 20, 20, 8, 0, 0.03f},
        {1.5f, 20, 30, 5, 85, 20, 0.2f, 0.02f},  // reaching, bent over
        {1.7f, 15, 25, 25, 0, 25, 0.7f, 0.05f},  // lurching
    };
    const int v = std::clamp(variant, 0, 4);
    const char* names[] = {"Walk1", "Walk2", "Walk3", "Walk4", "Walk5"};
    return gait(names[v], gaits[v]).build();
}

AnimationClipPtr HumanoidClips::Run(int variant) {
    static constexpr Gait gaits[] = {
        {0.7f, 40, 70, 35, 10, 20, 0, 0.06f},
        {0.75f, 35, 65, 15, 75, 25, 0, 0.05f},
        {0.8f, 38, 60, 40, 0, 30, 0.25f, 0.07f},
    };
    // The limit has to stay the last index of both gaits and names.
    const int v = std::clamp(variant, 0, 2);
    const char* names[] = {"Run1", "Run2", "Run3"};
    return gait(names[v], gaits[v]).build();
}

AnimationClipPtr HumanoidClips::Attack(int variant) {
    const int v = std::clamp(variant, 0, 3);
    const char* names[] = {"Attack1", "Attack2", "Attack3", "Attack4"};
    // Later variants are longer, and the strike moves with them: variant 0 lasts 1.1 s and strikes
    // near 0.5 s, variant 3 lasts 1.4 s and strikes at 0.63 s.
    const float l = 1.1f + 0.1f * float(v);
    const float strike = l * 0.45f;
    ClipBuilder c(names[v], l);
    // The event shares its time with the strike keys below, so the damage falls as the arm
    // arrives. Move both together.
    c.loop().smooth().event(strike, "ApplyDamagetoOthers");
    // Wind up, strike, recover: one arm (or both) clawing down at the target.
    const bool both = v % 2 == 1;
    // Variants 0 and 1 lead with the right arm, 2 and 3 with the left; the odd ones use both. side
    // flips the sideways and turning angles, so one set of numbers serves both hands.
    const float side = v >= 2 ? -1.f : 1.f;
    const B strikeArm = side > 0 ? B::RightUpperArm : B::LeftUpperArm;
    const B otherArm = side > 0 ? B::LeftUpperArm : B::RightUpperArm;
    // Negative X lifts the arm forward: it rises to -160, nearly overhead, at 60% of the strike
    // time, then sweeps down to -40. First and last keys match for the loop.
    keys(c, strikeArm, {{0, {-60, 0, 10 * side}}, {strike * 0.6f, {-160, 0, 30 * side}}, {strike, {-40, 0, 5 * side}}, {l, {-60, 0, 10 * side}}});
    if (both) keys(c, otherArm, {{0, {-60, 0, -10 * side}}, {strike * 0.6f, {-150, 0, -30 * side}}, {strike, {-35, 0, -5 * side}}, {l, {-60, 0, -10 * side}}});
    else hold(c, otherArm, l, {-50, 0, -15 * side});
    // The body leans back 10 in the wind-up and 30 forward at the strike, while its turn changes
    // sides.
    keys(c, B::Spine, {{0, {10, 0, 0}}, {strike * 0.6f, {-10, 10 * side, 0}}, {strike, {30, -10 * side, 0}}, {l, {10, 0, 0}}});
    keys(c, B::Head, {{0, {10, 0, 0}}, {strike * 0.6f, {-15, 0, 0}}, {strike, {20, 0, 0}}, {l, {10, 0, 0}}});
    hold(c, B::LeftUpperLeg, l, {-15, 0, -5});
    hold(c, B::RightUpperLeg, l, {10, 0, 5});
    hold(c, B::LeftLowerLeg, l, {20, 0, 0});
    hold(c, B::RightLowerLeg, l, {15, 0, 0});
    return c.build();
}

AnimationClipPtr HumanoidClips::Hit(int variant) {
    const int v = std::clamp(variant, 0, 2);
    const char* names[] = {"Hit1", "Hit2", "Hit3"};
    const float l = 0.7f + 0.1f * float(v);
    // Variant 0 is knocked straight back; 1 and 2 twist to opposite sides.
    const float twist = v == 1 ? 25.f : v == 2 ? -25.f : 0.f;
    ClipBuilder c(names[v], l);
    // Placed 0.02 s inside the clip, so it moves with the length: 0.68 s for variant 0 and 0.88 s
    // for variant 2.
    c.smooth().event(l - 0.02f, "MakeHitFalse");
    // The jolt peaks at the same time in each variant and only the recovery stretches. The head
    // peaks first at 0.1 s, then spine and chest, the arms and last the legs at 0.2 s, so the blow
    // seems to travel through the body.
    keys(c, B::Spine, {{0, {10, 0, 0}}, {0.12f, {-25, twist, 0}}, {l, {10, 0, 0}}});
    keys(c, B::Chest, {{0, {0, 0, 0}}, {0.12f, {-15, twist * 0.5f, 0}}, {l, {0, 0, 0}}});
    keys(c, B::Head, {{0, {10, 0, 0}}, {0.1f, {-35, -twist, 0}}, {l, {10, 0, 0}}});
    keys(c, B::LeftUpperArm, {{0, {-10, 0, -10}}, {0.15f, {-40, 0, -50}}, {l, {-10, 0, -10}}});
    keys(c, B::RightUpperArm, {{0, {-10, 0, 10}}, {0.15f, {-30, 0, 55}}, {l, {-10, 0, 10}}});
    keys(c, B::LeftUpperLeg, {{0, {0, 0, 0}}, {0.2f, {-15, 0, 0}}, {l, {0, 0, 0}}});
    keys(c, B::LeftLowerLeg, {{0, {0, 0, 0}}, {0.2f, {25, 0, 0}}, {l, {0, 0, 0}}});
    c.move(B::Hips, 0, vec3(0)).move(B::Hips, 0.15f, {0, -0.04f, -0.08f}).move(B::Hips, l, vec3(0));
    return c.build();
}

AnimationClipPtr HumanoidClips::Die() {
    const float l = 1.6f;
    ClipBuilder c("Die", l);
    // No loop: the last keys leave the body on its back instead of returning to the start.
    c.smooth();
    // Knees give, then the body topples backwards to the floor.
    keys(c, B::Hips, {{0, {0, 0, 0}}, {0.5f, {-10, 0, 0}}, {1.1f, {-85, 0, 5}}, {l, {-90, 0, 5}}});
    // The hips' drop shares its times with their tilt above, so the body sinks as it tips;
    // changing one alone would make it float or cut into the floor.
    c.move(B::Hips, 0, vec3(0)).move(B::Hips, 0.5f, {0, -0.3f, 0}).move(B::Hips, 1.1f, {0, -0.8f, -0.3f}).move(B::Hips, l, {0, -0.85f, -0.35f});
    keys(c, B::Spine, {{0, {0, 0, 0}}, {0.5f, {30, 0, 0}}, {1.1f, {0, 0, 0}}, {l, {-5, 0, 0}}});
    keys(c, B::Head, {{0, {0, 0, 0}}, {0.6f, {30, 0, 0}}, {1.2f, {-20, 30, 0}}, {l, {-10, 40, 0}}});
    keys(c, B::LeftUpperLeg, {{0, {0, 0, 0}}, {0.5f, {-40, 0, 0}}, {1.1f, {-20, 0, -10}}, {l, {-10, 0, -10}}});
    keys(c, B::RightUpperLeg, {{0, {0, 0, 0}}, {0.5f, {-35, 0, 0}}, {1.1f, {-40, 0, 10}}, {l, {-30, 0, 15}}});
    // The shins have no key at 1.1 s, so they straighten in one move from the buckled pose to the
    // end.
    keys(c, B::LeftLowerLeg, {{0, {0, 0, 0}}, {0.5f, {70, 0, 0}}, {l, {20, 0, 0}}});
    keys(c, B::RightLowerLeg, {{0, {0, 0, 0}}, {0.5f, {60, 0, 0}}, {l, {50, 0, 0}}});
    keys(c, B::LeftUpperArm, {{0, {-10, 0, -10}}, {0.8f, {-60, 0, -40}}, {l, {-120, 0, -70}}});
    keys(c, B::RightUpperArm, {{0, {-10, 0, 10}}, {0.8f, {-40, 0, 50}}, {l, {-100, 0, 80}}});
    return c.build();
}

namespace {

// Lying forward on the hips, propped on the arms.
ClipBuilder crawling(const char* name, float length, float reach, bool loop, float pitch = 80, float drop = 0.7f) {
    // Pitches add up along the spine: 80 at the hips, -10 and -60 leave the head tipped by only
    // 10, looking ahead. Chest and neck get no keys here and are free for the caller.
    ClipBuilder c(name, length);
    c.loop(loop).smooth();
    hold(c, B::Hips, length, {pitch, 0, 0});
    c.move(B::Hips, 0, {0, -drop, 0}).move(B::Hips, length, {0, -drop, 0});
    hold(c, B::Spine, length, {-10, 0, 0});
    hold(c, B::Head, length, {-60, 0, 0});
    // The arms pull in turn, and the phases below bend each elbow together with the opposite knee.
    // A reach of 0 makes both end poses equal, so the upper arms stay still, as in the attack and
    // hit clips.
    swing(c, B::LeftUpperArm, length, {-150 - reach, 0, -10}, {-150 + reach, 0, -10}, 0.25f);
    swing(c, B::RightUpperArm, length, {-150 - reach, 0, 10}, {-150 + reach, 0, 10}, 0.75f);
    swing(c, B::LeftLowerArm, length, {-10, 0, 0}, {-40, 0, 0}, 0.0f);
    swing(c, B::RightLowerArm, length, {-10, 0, 0}, {-40, 0, 0}, 0.5f);
    hold(c, B::LeftUpperLeg, length, {-5, 0, -8});
    hold(c, B::RightUpperLeg, length, {-10, 0, 8});
    swing(c, B::LeftLowerLeg, length, {10, 0, 0}, {30, 0, 0}, 0.5f);
    swing(c, B::RightLowerLeg, length, {10, 0, 0}, {30, 0, 0}, 0.0f);
    return c;
}

}  // namespace

AnimationClipPtr HumanoidClips::CrawlIdle() { return crawling("CrawlIdle", 3, 4, true).build(); }
AnimationClipPtr HumanoidClips::Crawl() { return crawling("Crawl", 1.8f, 25, true).build(); }

AnimationClipPtr HumanoidClips::CrawlAttack() {
    const float l = 1.2f;
    // With reach 0 the lunge comes from the chest and neck, which the crawl leaves unkeyed.
    ClipBuilder c = crawling("CrawlAttack", l, 0, true);
    // Half way is also when the chest key drives down to 20, after rearing back to -30.
    c.event(l * 0.5f, "ApplyDamagetoOthers");
    keys(c, B::Chest, {{0, {0, 0, 0}}, {l * 0.35f, {-30, 0, 0}}, {l * 0.5f, {20, 0, 0}}, {l, {0, 0, 0}}});
    keys(c, B::Neck, {{0, {0, 0, 0}}, {l * 0.5f, {-30, 0, 0}}, {l, {0, 0, 0}}});
    return c.build();
}

AnimationClipPtr HumanoidClips::CrawlHit() {
    const float l = 0.5f;
    ClipBuilder c = crawling("CrawlHit", l, 0, false);
    keys(c, B::Chest, {{0, {0, 0, 0}}, {0.1f, {-35, 15, 0}}, {l, {0, 0, 0}}});
    return c.build();
}

AnimationClipPtr HumanoidClips::Aim() {
    const float l = 3;
    ClipBuilder c("Aim", l);
    c.loop().smooth();
    rifleHold(c, l);
    // The torso is turned for the rifle: 28 here and 10 in the spine, which the head's -35 nearly
    // cancels, so the face still points ahead. The firing, reloading and throwing clips begin and
    // end at this 28, so blending between them doesn't swing the torso.
    swing(c, B::Chest, l, {0, 28, 0}, {2, 30, 0}, 0, 2);
    hold(c, B::Spine, l, {5, 10, 0});
    hold(c, B::Head, l, {5, -35, 0});
    hold(c, B::LeftUpperLeg, l, {-10, 0, -5});
    hold(c, B::RightUpperLeg, l, {8, 0, 8});
    return c.build();
}

AnimationClipPtr HumanoidClips::AimWalk() {
    // The final false keeps gait off the arms, so rifleHold alone keys them. The 1.0 has to match
    // the length given to rifleHold.
    ClipBuilder c = gait("AimWalk", {1.0f, 25, 40, 0, 0, 5, 0, 0.03f, false});
    rifleHold(c, 1.0f);
    return c.build();
}

AnimationClipPtr HumanoidClips::Fire() {
    const float l = 0.1f;
    // Neither looped nor smoothed: a single sharp kick, there by 0.03 s and gone at 0.1 s.
    ClipBuilder c("Fire", l);
    rifleHold(c, l);
    keys(c, B::Chest, {{0, {0, 28, 0}}, {0.03f, {-4, 28, 0}}, {l, {0, 28, 0}}});  // recoil into the shoulder
    return c.build();
}

AnimationClipPtr HumanoidClips::Reload() {
    // PlayerControllers divides this length by the game's 2.5 s reload to set the state's rate
    // (0.96 here), so a new length keeps the reload time in play but shifts where the fixed key
    // times fall.
    const float l = 2.4f;
    ClipBuilder c("Reload", l);
    c.smooth();
    rightHandOnRifle(c, l);
    // The left hand pulls the magazine, fetches another from the belt, seats it.
    keys(c, B::LeftUpperArm, {{0, kLeftUpperArm}, {0.4f, {-40, -20, -10}}, {0.9f, {10, 0, -15}}, {1.5f, {-45, -25, -10}},
                              {1.9f, kLeftUpperArm}, {l, kLeftUpperArm}});
    // The forearm has no key at 1.9 s: the upper arm is already back at the grip by then, and the
    // elbow settles until the end.
    keys(c, B::LeftLowerArm, {{0, kLeftLowerArm}, {0.4f, {-70, 0, 0}}, {0.9f, {-40, 0, 0}}, {1.5f, {-80, 0, 0}}, {l, kLeftLowerArm}});
    keys(c, B::Head, {{0, {0, -35, 0}}, {0.4f, {25, -10, 0}}, {1.5f, {30, -5, 0}}, {l, {0, -35, 0}}});
    keys(c, B::Chest, {{0, {0, 28, 0}}, {0.9f, {10, 10, 0}}, {l, {0, 28, 0}}});
    return c.build();
}

AnimationClipPtr HumanoidClips::Throw() {
    const float l = 1.0f;
    ClipBuilder c("Throw", l);
    c.smooth();
    // The rifle stays in the right hand; the free left hand winds back
    // overhead and lets go ahead of the shoulder at 0.5 s.
    rightHandOnRifle(c, l);
    keys(c, B::LeftUpperArm, {{0, kLeftUpperArm}, {0.3f, {-165, 0, -30}}, {0.5f, {-115, 0, -15}}, {0.7f, {-50, 0, -10}}, {l, kLeftUpperArm}});
    // The elbow folds to -110 for the wind-up and whips out to -25 by 0.5 s, which gives the throw
    // its snap.
    keys(c, B::LeftLowerArm, {{0, kLeftLowerArm}, {0.3f, {-110, 0, 0}}, {0.5f, {-25, 0, 0}}, {0.7f, {-30, 0, 0}}, {l, kLeftLowerArm}});
    keys(c, B::Chest, {{0, {0, 28, 0}}, {0.3f, {-8, -5, 0}}, {0.5f, {10, 35, 0}}, {0.7f, {8, 32, 0}}, {l, {0, 28, 0}}});
    hold(c, B::Spine, l, {5, 10, 0});
    // The head turns against the chest to keep facing ahead: at 0.5 s, 10 + 35 - 40 leaves 5
    // degrees, and at 0.3 s, 10 - 5 + 0 leaves 5 as well.
    keys(c, B::Head, {{0, {5, -35, 0}}, {0.3f, {0, 0, 0}}, {0.5f, {5, -40, 0}}, {l, {5, -35, 0}}});
    return c.build();
}

AnimationClipPtr HumanoidClips::Crouch() {
    const float l = 3;
    ClipBuilder c("Crouch", l);
    c.loop().smooth();
    rifleHold(c, l);
    // A dip of 0.01 half way stands in for breathing; the ends match for the loop.
    c.move(B::Hips, 0, {0, -0.4f, 0}).move(B::Hips, l / 2, {0, -0.41f, 0}).move(B::Hips, l, {0, -0.4f, 0});
    // The left leg is the front one: -100, 120 and -20 add up to 0, so its foot is level. The
    // right thigh and shin add up to 90, laying the shin flat behind.
    hold(c, B::LeftUpperLeg, l, {-100, 0, -10});
    hold(c, B::LeftLowerLeg, l, {120, 0, 0});
    hold(c, B::LeftFoot, l, {-20, 0, 0});
    hold(c, B::RightUpperLeg, l, {-40, 0, 10});
    hold(c, B::RightLowerLeg, l, {130, 0, 0});
    hold(c, B::RightFoot, l, {40, 0, 0});
    hold(c, B::Spine, l, {20, 10, 0});
    hold(c, B::Chest, l, {0, 25, 0});
    hold(c, B::Head, l, {-15, -35, 0});
    return c.build();
}

AnimationClipPtr HumanoidClips::CrouchWalk() {
    // Knees deep, short steps that pass each other, the rifle held as crouched.
    const float l = 1.1f;
    ClipBuilder c("CrouchWalk", l);
    c.loop().smooth();
    rifleHold(c, l);
    // The drop of 0.37 plus the depth of 0.03 starts the hips at -0.40, the height of the still
    // crouch, so the two clips blend without a jump.
    bob(c, l, 0.03f, 2, 0.37f);
    swing(c, B::LeftUpperLeg, l, {-105, 0, -8}, {-45, 0, -8}, 0.25f);
    swing(c, B::RightUpperLeg, l, {-105, 0, 8}, {-45, 0, 8}, 0.75f);
    swing(c, B::LeftLowerLeg, l, {95, 0, 0}, {130, 0, 0}, 0.0f);
    swing(c, B::RightLowerLeg, l, {95, 0, 0}, {130, 0, 0}, 0.5f);
    // The foot swings in step with its thigh. At half the clip the left leg is forward and -105 +
    // 112.5 - 10 leaves the foot nearly level; at the start, with the leg back, the heel is
    // lifted.
    swing(c, B::LeftFoot, l, {-10, 0, 0}, {30, 0, 0}, 0.25f);
    swing(c, B::RightFoot, l, {-10, 0, 0}, {30, 0, 0}, 0.75f);
    hold(c, B::Spine, l, {20, 10, 0});
    hold(c, B::Chest, l, {0, 25, 0});
    hold(c, B::Head, l, {-15, -35, 0});
    return c.build();
}

namespace {

// Lying flat, rifle held out ahead on both arms.
ClipBuilder proneHold(const char* name, float length, bool loop) {
    ClipBuilder c(name, length);
    c.loop(loop).smooth();
    hold(c, B::Hips, length, {88, 0, 0});
    // Hips at 88 and -0.85 are the same values ProneCrawl passes to crawling, so starting to crawl
    // neither lifts nor tilts the body. The chest is left unkeyed for the callers' breathing and
    // recoil.
    c.move(B::Hips, 0, {0, -0.85f, 0}).move(B::Hips, length, {0, -0.85f, 0});
    hold(c, B::Spine, length, {-15, 0, 0});
    hold(c, B::Head, length, {-55, 0, 0});
    hold(c, B::RightUpperArm, length, {-150, 0, 20});
    hold(c, B::RightLowerArm, length, {-40, 0, 0});
    // The wrist turns the rifle (held in the aiming clip's grip) level and ahead.
    hold(c, B::RightHand, length, {-18.2f, -12.2f, -38.7f});
    hold(c, B::LeftUpperArm, length, {-160, 0, -25});
    hold(c, B::LeftLowerArm, length, {-30, 0, 0});
    hold(c, B::LeftUpperLeg, length, {0, 0, -12});
    hold(c, B::RightUpperLeg, length, {0, 0, 12});
    return c;
}

}  // namespace

AnimationClipPtr HumanoidClips::Prone() {
    const float l = 3;
    ClipBuilder c = proneHold("Prone", l, true);
    swing(c, B::Chest, l, {-2, 0, 0}, {2, 0, 0}, 0, 2);  // breathing
    return c.build();
}

AnimationClipPtr HumanoidClips::ProneFire() {
    const float l = 0.12f;
    ClipBuilder c = proneHold("ProneFire", l, false);
    // Lying down the shoulder takes the kick: a short jolt up the chest.
    keys(c, B::Chest, {{0, {0, 0, 0}}, {0.03f, {-4, 0, 0}}, {l, {0, 0, 0}}});
    return c.build();
}

AnimationClipPtr HumanoidClips::ProneCrawl() {
    // A smaller reach than the zombie's crawl, with the body flatter and lower to match the prone
    // hold.
    return crawling("ProneCrawl", 1.6f, 20, true, 88, 0.85f).build();
}

AnimationClipPtr HumanoidClips::Jump() {
    const float l = 0.6f;
    ClipBuilder c("Jump", l);
    c.smooth();
    rifleHold(c, l);
    // The legs tuck by 0.2 s, then open towards the falling pose: the shins end on exactly the 40
    // and 30 that Fall holds, and the thighs within its range.
    keys(c, B::LeftUpperLeg, {{0, {-10, 0, 0}}, {0.2f, {-50, 0, 0}}, {l, {-30, 0, 0}}});
    keys(c, B::LeftLowerLeg, {{0, {10, 0, 0}}, {0.2f, {80, 0, 0}}, {l, {40, 0, 0}}});
    keys(c, B::RightUpperLeg, {{0, {10, 0, 0}}, {0.2f, {-20, 0, 0}}, {l, {-10, 0, 0}}});
    keys(c, B::RightLowerLeg, {{0, {10, 0, 0}}, {0.2f, {60, 0, 0}}, {l, {30, 0, 0}}});
    return c.build();
}

AnimationClipPtr HumanoidClips::Fall() {
    const float l = 1;
    ClipBuilder c("Fall", l);
    c.loop().smooth();
    rifleHold(c, l);
    // The thighs move against each other, 20 degrees apart at one extreme and level at the other,
    // for a slow paddle in the air.
    swing(c, B::LeftUpperLeg, l, {-30, 0, -5}, {-20, 0, -5});
    swing(c, B::RightUpperLeg, l, {-10, 0, 5}, {-20, 0, 5});
    hold(c, B::LeftLowerLeg, l, {40, 0, 0});
    hold(c, B::RightLowerLeg, l, {30, 0, 0});
    return c.build();
}

}  // namespace gw::content
