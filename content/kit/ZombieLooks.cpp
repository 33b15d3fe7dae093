/*
 * Turns a zombie kind and a material set into a dressed rig. look() is the single source of
 * proportions and colours: build() and applySet() pass it to HumanoidRig, while skin() and shirt()
 * make single materials from it. The rim colour is added afterwards, in outline() for whole rigs
 * and directly for the single materials, so both routes must keep using kRim to match.
 */
#include "content/kit/ZombieLooks.h"

#include <algorithm>

#include "content/kit/Materials.h"
#include "content/kit/MeshMerger.h"
#include "content/kit/Palette.h"
#include "content/kit/MeshPieces.h"
#include "content/kit/Primitives.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/MeshRenderer.h"

namespace gw::content {

namespace {

using K = ZombieLooks::Kind;

// A pale sheen along the dead's outline, so one reads against the dark 25 m off.
constexpr Color kRim{0.34f, 0.42f, 0.32f};

// Walks the whole subtree and swaps each renderer's material for a rimmed one. Objects without a
// renderer are passed through, and inactive children are visited too.
void outline(GameObject& go) {
    if (auto* mr = go.GetComponent<MeshRenderer>()) mr->material(Materials::withRim(mr->material(), kRim));
    for (const auto& child : go.children()) outline(*child);
}

// The factors apply on top of the scaled body, so scaled() has to come first. Arms grow while legs
// shrink to 0.82, which gives the long-armed, squat outline. Belly, hunch and arm spread are set
// outright, not multiplied.
RigProportions bruteBody() {
    RigProportions p = RigProportions{}.scaled(2.05f, 1.45f);
    p.upperArm *= 1.3f;
    p.lowerArm *= 1.35f;
    p.hand *= 1.4f;
    p.armRadius *= 1.5f;
    p.upperLeg *= 0.82f;
    p.lowerLeg *= 0.82f;
    p.legRadius *= 1.3f;
    p.headHeight *= 0.85f;
    p.torsoDepth *= 1.35f;
    p.belly = 0.06f;
    p.hunch = 40;
    p.armSpread = 16;
    return p;
}

MeshPtr neckBloodMesh() {
    MeshMerger m;
    m.add(Primitives::cylinder(0.055f, 0.045f, 0.03f, 8, Primitives::Shading::Flat), {0, 0.09f, 0});
    m.add(Primitives::sphere(0.03f, 6, 4), {0.02f, 0.12f, 0.01f});
    m.add(Primitives::sphere(0.022f, 6, 4), {-0.025f, 0.115f, -0.01f});
    // Three drips side by side at x -0.05, 0 and 0.05, with lengths 0.08, 0.11 and 0.14, so their
    // ends are uneven.
    for (int i = 0; i < 3; ++i)
        m.add(Primitives::cylinder(0.008f, 0.004f, 0.08f + 0.03f * float(i), 5), {0.05f * float(i - 1), 0.04f, 0.045f});
    return m.build("NeckBlood");
}

}  // namespace

RigLook ZombieLooks::look(Kind kind, int set) {
    // The set picks entries from the skin palette below, so a bad one is logged and replaced
    // before use; set 5 gives the look of set 0.
    if (set < 0 || set >= kSets) {
        Log::errorf("no zombie material set {}; using 0", set);
        set = 0;
    }
    RigLook l;
    l.torn = true;
    l.glowingEyes = true;
    l.eyes = set == 0 ? Palette::kEyeRed : Palette::kEyeYellow;
    const bool a = set == 0;
    switch (kind) {
        case K::Walker:
            l.name = a ? "Walker A" : "Walker B";
            l.body = RigProportions{}.scaled(1.78f, 1.0f);
            l.body.armSpread = 14;
            // Each kind owns two neighbouring skin entries: walker 0 and 1, crawler 2 and 3, brute
            // 4 and 5. A new kind needs its own pair in the palette.
            l.skin = Palette::kZombieSkin[a ? 0 : 1];
            l.top = a ? Color{0.55f, 0.52f, 0.44f} : Color{0.42f, 0.14f, 0.12f};
            l.bottom = {0.18f, 0.22f, 0.32f};
            l.shoes = {0.22f, 0.16f, 0.10f};
            l.hairStyle = RigLook::Hair::Short;
            l.hair = a ? Color{0.12f, 0.10f, 0.08f} : Color{0.40f, 0.38f, 0.33f};
            break;
        case K::Crawler:
            l.name = a ? "Crawler A" : "Crawler B";
            l.body = RigProportions{}.scaled(1.7f, 0.88f);
            l.body.armSpread = 20;
            l.skin = Palette::kZombieSkin[a ? 2 : 3];
            l.top = a ? Color{0.30f, 0.42f, 0.55f} : Color{0.45f, 0.55f, 0.42f};
            l.bottom = {0.25f, 0.24f, 0.22f};
            l.shoes = l.bottom;
            l.hairStyle = RigLook::Hair::Long;
            l.hair = a ? Color{0.30f, 0.20f, 0.10f} : Color{0.08f, 0.07f, 0.06f};
            // Leaves the rig without lower legs, so the crawler ends at the knee.
            l.lowerLegs = false;
            break;
        case K::Brute:
            l.name = a ? "Brute A" : "Brute B";
            l.body = bruteBody();
            l.brute = true;
            l.skin = Palette::kZombieSkin[a ? 4 : 5];
            // Bare, bruised flesh where the others wear shirts.
            l.top = a ? Color{0.32f, 0.36f, 0.28f} : Color{0.40f, 0.30f, 0.32f};
            l.bottom = {0.22f, 0.18f, 0.14f};
            l.shoes = l.skin;
            l.hairStyle = RigLook::Hair::None;
            l.hair = l.skin;
            break;
    }
    // Has to follow the switch, since each kind sets its own trouser colour there.
    l.accent = l.bottom;
    return l;
}

const char* ZombieLooks::kindName(Kind kind) {
    switch (kind) {
        case K::Walker: return "Walker";
        case K::Crawler: return "Crawler";
        case K::Brute: return "Brute";
    }
    return "Walker";
}

// The rig comes first because the tags, the neck blood and the rim all need its bones. A bone the
// rig does not have is skipped, not treated as an error.
void ZombieLooks::build(GameObject& root, Kind kind, int set) {
    HumanoidRig::build(root, look(kind, set));
    for (int b = 0; b < int(HumanBone::Count); ++b) {
        const auto bone = HumanBone(b);
        GameObject* go = HumanoidRig::bone(root, bone);
        if (!go) continue;
        // Neck, hands and feet keep the tag they were built with, so code that looks for "Body" or
        // "Head" does not match them.
        const bool extremity = bone == HumanBone::Neck || bone == HumanBone::LeftHand || bone == HumanBone::RightHand ||
                               bone == HumanBone::LeftFoot || bone == HumanBone::RightFoot;
        if (bone == HumanBone::Head) go->tag = "Head";
        else if (!extremity) go->tag = "Body";
    }
    if (GameObject* neck = HumanoidRig::bone(root, HumanBone::Neck)) {
        GameObject* blood = MeshPieces::mesh(*neck, "NeckBlood", neckBloodMesh(), Materials::blood());
        blood->SetActive(false);
    }
    // Runs after the neck blood is attached, so that mesh gets the rim as well although it is
    // inactive.
    outline(root);
}

// Works on a rig that build() has already made; tags and neck blood are left alone. The rim goes
// on after applyLook so that it lands on the materials of the new set.
void ZombieLooks::applySet(GameObject& root, Kind kind, int set) {
    HumanoidRig::applyLook(root, look(kind, set));
    outline(root);
}

void ZombieLooks::displayPose(GameObject& rig, Kind kind) {
    using B = HumanBone;
    if (kind == Kind::Walker) {
        HumanoidRig::pose(rig, B::LeftUpperArm, {-75, 0, -8});
        HumanoidRig::pose(rig, B::RightUpperArm, {-85, 0, 6});
        HumanoidRig::pose(rig, B::Neck, {15, 0, 12});
    } else if (kind == Kind::Crawler) {
        // Lowers the hips to 0.2 and tips them 80 degrees, laying the body nearly flat. The arms
        // then swing far forward and the neck bends back 55 degrees to lift the face.
        if (GameObject* hips = HumanoidRig::bone(rig, B::Hips)) {
            hips->transform().localPosition({0, 0.2f, 0});
            hips->transform().localEulerAngles({80, 0, 0});
        }
        HumanoidRig::pose(rig, B::LeftUpperArm, {-160, 0, -8});
        HumanoidRig::pose(rig, B::RightUpperArm, {-150, 0, 6});
        HumanoidRig::pose(rig, B::Neck, {-55, 0, 0});
    } else {
        HumanoidRig::pose(rig, B::LeftUpperArm, {-30, 0, -20});
        HumanoidRig::pose(rig, B::RightUpperArm, {-45, 0, 22});
    }
}

MaterialPtr ZombieLooks::skin(Kind kind, int set) { return Materials::withRim(Materials::skin(look(kind, set).skin), kRim); }

MaterialPtr ZombieLooks::shirt(Kind kind, int set) { return Materials::withRim(Materials::cloth(look(kind, set).top), kRim); }

}  // namespace gw::content
