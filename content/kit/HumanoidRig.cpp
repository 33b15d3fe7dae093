/*
 * Builds a humanoid as a tree of named bone pivots, hips to head with arms and legs branching off,
 * and hangs mesh parts on them. A part's name decides its slot, and the slot decides which colour
 * of the look it wears, so the same names serve both for building and for recolouring later. Parts
 * merged from several shapes are cached under a key made from the look's shape, not its colours,
 * so rigs that differ only in colour share them. Bones are found again by name, which makes the
 * names a contract between building, posing and recolouring.
 */
#include "content/kit/HumanoidRig.h"

#include <algorithm>
#include <array>
#include <functional>
#include <utility>

#include <fmt/format.h>

#include "content/kit/Materials.h"
#include "content/kit/MeshMerger.h"
#include "content/kit/MeshPieces.h"
#include "content/kit/Primitives.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"

namespace gw::content {

namespace {

using Slot = HumanoidRig::Slot;

// Names must match the strings that build(), buildArm() and buildLeg() put together, letter for
// letter. A name missing here counts as Fixed, so part() would give it a null material and
// applyLook() would pass over it. The stumps, gore, growths and eyes are left out on purpose of
// this scheme: they are created with their own material instead of through part().
constexpr std::pair<std::string_view, Slot> kPartSlots[] = {
    {"Mesh_Head", Slot::Skin},         {"Mesh_Neck", Slot::Skin},          {"Mesh_LeftForearm", Slot::Skin},
    {"Mesh_RightForearm", Slot::Skin}, {"Mesh_LeftHand", Slot::Skin},      {"Mesh_RightHand", Slot::Skin},
    {"Mesh_Torso", Slot::Top},         {"Mesh_Belly", Slot::Top},          {"Mesh_LeftUpperArm", Slot::Top},
    {"Mesh_RightUpperArm", Slot::Top}, {"Mesh_LeftSleeve", Slot::Top},     {"Mesh_RightSleeve", Slot::Top},
    {"Mesh_Hood", Slot::Top},          {"Mesh_CoatTail", Slot::Top},       {"Mesh_Shreds", Slot::Top},
    {"Mesh_Pelvis", Slot::Bottom},     {"Mesh_LeftThigh", Slot::Bottom},   {"Mesh_RightThigh", Slot::Bottom},
    {"Mesh_LeftShin", Slot::Bottom},   {"Mesh_RightShin", Slot::Bottom},   {"Mesh_LeftFoot", Slot::Shoes},
    {"Mesh_RightFoot", Slot::Shoes},   {"Mesh_Hair", Slot::Hair},          {"Mesh_Headwear", Slot::Accent},
    {"Mesh_Vest", Slot::Accent},       {"Mesh_Backpack", Slot::Accent},    {"Mesh_LeftGlove", Slot::Accent},
    {"Mesh_RightGlove", Slot::Accent},
};

// Both part() and applyLook() take materials from here, so a fresh rig and a recoloured one get
// the same result for the same look. Fixed has no colour in the look and yields null.
MaterialPtr materialFor(Slot slot, const RigLook& look) {
    switch (slot) {
        case Slot::Skin: return Materials::skin(look.skin);
        case Slot::Top: return Materials::cloth(look.top);
        case Slot::Bottom: return Materials::cloth(look.bottom);
        case Slot::Shoes: return Materials::cloth(look.shoes);
        case Slot::Hair: return Materials::solid("Hair", look.hair);
        case Slot::Accent: return Materials::cloth(look.accent);
        case Slot::Fixed: break;
    }
    return nullptr;
}

// A part that takes its material from the look's slot for its name.
GameObject* part(GameObject& bone, const std::string& name, MeshPtr mesh, const RigLook& look, const glm::vec3& at,
                 const glm::vec3& euler = glm::vec3(0)) {
    return MeshPieces::mesh(bone, name, std::move(mesh), materialFor(HumanoidRig::slotOf(name), look), at, euler);
}

// Vertex colour, which shades the part's own material. Parts added without one keep the slot's
// plain colour.
const glm::vec4 kDark{0.12f, 0.1f, 0.1f, 1};

// Box of the bare skull in the head bone's space. Head, hair, headwear and glowing eyes are all
// fitted to it, so changing it moves them together.
struct Skull {
    glm::vec3 size, centre;
};

Skull skullOf(const RigProportions& p) {
    const float s = p.headHeight / 0.25f;
    return {glm::vec3(0.19f, 0.23f, 0.21f) * s, glm::vec3(0, p.headHeight * 0.5f, 0.01f)};
}

MeshPtr headMesh(const RigLook& look) {
    const Skull k = skullOf(look.body);
    const glm::vec3 S = k.size, C = k.centre;
    // Z of the face plane, which the eyes are set against.
    const float front = C.z + S.z * 0.5f;
    MeshMerger m;
    m.add(Primitives::roundedBox(S, S.x * 0.3f, 1), C);
    // Half sunk into the face: 0.04 deep and centred 0.005 in front of it, the nose sticks out by
    // 0.025.
    m.add(Primitives::box({0.03f, 0.05f, 0.04f}), C + glm::vec3(0, -0.01f, S.z * 0.5f + 0.005f));
    for (float side : {-1.f, 1.f}) {
        m.add(Primitives::box({0.025f, 0.05f, 0.035f}), C + glm::vec3(side * S.x * 0.5f, 0, 0));
        // Sockets: sunken and dark on zombies, small pupils on the living.
        const glm::vec3 eye = C + glm::vec3(side * 0.045f, 0.025f, 0);
        // The socket reaches from 0.016 behind the face to 0.004 in front. Its offsets, 0.045
        // sideways and 0.025 up, are repeated for the glowing quads in build() and must stay
        // equal, or the glow leaves its socket.
        if (look.glowingEyes) m.add(Primitives::box({0.05f, 0.035f, 0.02f}), {eye.x, eye.y, front - 0.006f}, kDark);
        else m.add(Primitives::box({0.028f, 0.02f, 0.01f}), {eye.x, eye.y, front}, kDark);
    }
    // A torn look gets a wider, taller, blood-red mouth in the same place.
    m.add(Primitives::box({look.torn ? 0.08f : 0.06f, look.torn ? 0.03f : 0.012f, 0.012f}), C + glm::vec3(0, -0.065f, S.z * 0.5f),
          look.torn ? glm::vec4(0.35f, 0.08f, 0.08f, 1) : glm::vec4(0.55f, 0.3f, 0.3f, 1));
    if (look.brute) {
        // A lumpy, low-browed skull and a heavy jaw.
        m.add(Primitives::sphere(0.06f, 6, 4), C + glm::vec3(0.05f, 0.09f, -0.02f));
        // The two lumps differ in size, height and depth so that the skull looks uneven.
        m.add(Primitives::sphere(0.05f, 6, 4), C + glm::vec3(-0.06f, 0.07f, 0.02f));
        m.add(Primitives::box({S.x * 1.05f, 0.03f, 0.05f}), C + glm::vec3(0, 0.055f, S.z * 0.5f));
        m.add(Primitives::roundedBox({S.x * 0.95f, 0.07f, S.z * 0.7f}, 0.02f, 1), C + glm::vec3(0, -S.y * 0.5f, 0.04f));
    }
    return m.build("Head");
}

// Collects whichever pieces the style and headwear allow. It may end up with none, as for a short
// cut under a helmet without a beard, and then returns null so that build() adds no hair part.
MeshPtr hairMesh(const RigLook& look) {
    const Skull k = skullOf(look.body);
    const glm::vec3 S = k.size, C = k.centre;
    MeshMerger m;
    using H = RigLook::Hair;
    // Whatever sits on the head hides (and would poke through) the crown.
    const bool covered = look.headwear != RigLook::Headwear::None && look.headwear != RigLook::Headwear::Bandana;
    // Short, Long and Bun share this base; Long and Bun add their own piece to it further down. A
    // bandana leaves the crown open, so it does not count as covering.
    const bool cap = !covered && (look.hairStyle == H::Short || look.hairStyle == H::Long || look.hairStyle == H::Bun);
    // Stands 0.01 outside the skull on each side, while the buzz cut below stands only 0.004 out
    // and so reads as stubble.
    if (cap) m.add(Primitives::roundedBox({S.x + 0.02f, S.y * 0.45f, S.z + 0.02f}, 0.04f, 1), C + glm::vec3(0, S.y * 0.33f, -0.01f));
    // Hair down the back of the head to the nape: from behind, the camera's
    // usual view, a bare skull reads as a face looking back.
    if (cap) m.add(Primitives::roundedBox({S.x + 0.02f, S.y * 0.8f, S.z * 0.5f + 0.01f}, 0.04f, 1), C + glm::vec3(0, S.y * 0.02f, -S.z * 0.26f));
    if (!covered && look.hairStyle == H::Buzz) {
        m.add(Primitives::roundedBox({S.x + 0.008f, S.y * 0.4f, S.z + 0.008f}, 0.04f, 1), C + glm::vec3(0, S.y * 0.32f, 0));
        m.add(Primitives::roundedBox({S.x + 0.008f, S.y * 0.7f, S.z * 0.45f}, 0.04f, 1), C + glm::vec3(0, S.y * 0.05f, -S.z * 0.28f));
    }
    // Not tied to covered, so long hair still hangs out below a hat. On a standard skull it ends
    // about 0.036 under the chin line.
    if (look.hairStyle == H::Long) m.add(Primitives::box({S.x + 0.012f, S.y * 1.05f, 0.06f}), C + glm::vec3(0, -0.03f, -S.z * 0.5f));
    if (!covered && look.hairStyle == H::Bun) m.add(Primitives::sphere(0.05f, 8, 5), C + glm::vec3(0, S.y * 0.35f, -S.z * 0.5f - 0.03f));
    if (!covered && look.hairStyle == H::Mohawk) m.add(Primitives::box({0.04f, 0.09f, S.z * 0.95f}), C + glm::vec3(0, S.y * 0.5f + 0.03f, 0));
    // Sits low on the jaw, clear of any hat, so it too ignores covered.
    if (look.beard) m.add(Primitives::roundedBox({S.x * 0.9f, 0.09f, 0.07f}, 0.02f, 1), C + glm::vec3(0, -S.y * 0.45f, S.z * 0.4f));
    return m.empty() ? nullptr : m.build("Hair");
}

// Shapes are sized from the skull and drawn slightly larger, so they enclose it at any head
// height. A null result means no headwear part is added.
MeshPtr headwearMesh(const RigLook& look) {
    const Skull k = skullOf(look.body);
    const glm::vec3 S = k.size, C = k.centre;
    MeshMerger m;
    switch (look.headwear) {
        case RigLook::Headwear::None: return nullptr;
        case RigLook::Headwear::Cap:
            m.add(Primitives::roundedBox({S.x + 0.025f, S.y * 0.4f, S.z + 0.025f}, 0.05f, 1), C + glm::vec3(0, S.y * 0.36f, 0));
            m.add(Primitives::box({S.x * 0.9f, 0.015f, 0.1f}), C + glm::vec3(0, S.y * 0.2f, S.z * 0.5f + 0.045f));
            break;
        case RigLook::Headwear::Helmet:
            // The scale squashes the sphere to 80% of its height and stretches it a little front
            // to back. On a standard skull the radius is 0.13, against a half width of 0.095.
            m.add(Primitives::sphere(S.z * 0.62f, 10, 6), C + glm::vec3(0, S.y * 0.2f, -0.01f), glm::vec4(1), {}, {1.f, 0.8f, 1.05f});
            m.add(Primitives::cylinder(S.z * 0.66f, S.z * 0.66f, 0.02f, 10), C + glm::vec3(0, S.y * 0.12f, -0.01f), glm::vec4(0.8f));
            break;
        case RigLook::Headwear::Beanie:
            m.add(Primitives::cylinder(S.z * 0.58f, S.z * 0.42f, 0.13f, 9, Primitives::Shading::Flat), C + glm::vec3(0, S.y * 0.42f, -0.005f));
            m.add(Primitives::cylinder(S.z * 0.6f, S.z * 0.6f, 0.04f, 9, Primitives::Shading::Flat), C + glm::vec3(0, S.y * 0.25f, -0.005f),
                  glm::vec4(0.8f));
            break;
        case RigLook::Headwear::Bandana:
            // Just a thin band around the head, which is why hairMesh() still builds the crown
            // beneath it.
            m.add(Primitives::cylinder(S.z * 0.54f, S.z * 0.54f, 0.045f, 10), C + glm::vec3(0, S.y * 0.22f, 0));
            m.add(Primitives::box({0.05f, 0.08f, 0.03f}), C + glm::vec3(0, S.y * 0.12f, -S.z * 0.55f), glm::vec4(1), {20, 0, 0});
            break;
        case RigLook::Headwear::Hood:
            // Larger than the skull but moved back by 0.03, so its front edge ends 0.02 short of
            // the face and leaves the features showing.
            m.add(Primitives::roundedBox({S.x + 0.06f, S.y + 0.05f, S.z + 0.02f}, 0.06f, 1), C + glm::vec3(0, 0.025f, -0.03f));
            break;
    }
    return m.build("Headwear");
}

MeshPtr torsoMesh(const RigLook& look) {
    const RigProportions& p = look.body;
    MeshMerger m;
    const glm::vec3 size(p.torsoWidth, p.chestHeight + 0.02f, p.torsoDepth);
    m.add(Primitives::roundedBox(size, 0.06f, 1), {0, p.chestHeight * 0.5f, 0});
    const float front = p.torsoDepth * 0.5f;
    using T = RigLook::Top;
    if (look.topStyle == T::Jacket || look.topStyle == T::Hoodie || look.topStyle == T::Coat) {
        // Zip line and collar, a shade darker than the cloth.
        m.add(Primitives::box({0.015f, p.chestHeight, 0.01f}), {0, p.chestHeight * 0.5f, front}, glm::vec4(0.6f));
        m.add(Primitives::roundedBox({p.torsoWidth * 0.55f, 0.06f, p.torsoDepth * 0.8f}, 0.02f, 1), {0, p.chestHeight, -0.01f},
              glm::vec4(0.8f));
    }
    if (look.brute) {
        // Heaving shoulders.
        for (float side : {-1.f, 1.f})
            m.add(Primitives::sphere(p.torsoWidth * 0.28f, 7, 5), {side * p.shoulderWidth * 0.42f, p.chestHeight * 0.85f, -0.02f});
    }
    return m.build("Torso");
}

// Wraps the torso with 0.015 to spare on each side and 0.0225 at front and back, so the cloth does
// not show through.
MeshPtr vestMesh(const RigProportions& p) {
    MeshMerger m;
    m.add(Primitives::roundedBox({p.torsoWidth + 0.03f, p.chestHeight - 0.02f, p.torsoDepth + 0.045f}, 0.04f, 1),
          {0, p.chestHeight * 0.45f, 0});
    // The pouch positions are laid out for a torso 0.36 wide and stretch with it: at 0.45 the
    // outer ones move from 0.09 to 0.1125. The pouches themselves keep their size.
    for (float x : {-0.09f, 0.f, 0.09f})
        m.add(Primitives::box({0.07f, 0.08f, 0.04f}), {x * p.torsoWidth / 0.36f, p.chestHeight * 0.3f, p.torsoDepth * 0.5f + 0.03f},
              glm::vec4(0.75f));
    return m.build("Vest");
}

// Strips hang around the lower edge of the chest. Their lengths and angles come from fixed
// formulas, not random numbers, so a cached mesh is the same as a newly built one.
MeshPtr shredsMesh(const RigProportions& p) {
    MeshMerger m;
    const float hem = 0.f;
    const float xs[] = {-0.13f, -0.05f, 0.04f, 0.12f};
    for (int i = 0; i < 4; ++i) {
        // Alternates between 0.07 and 0.10. The strip's centre lies 0.4 of its length below the
        // hem, so a tenth of it overlaps the torso and the rest hangs free.
        const float len = 0.07f + 0.03f * float(i % 2);
        m.add(Primitives::box({0.05f, len, 0.012f}), {xs[i] * p.torsoWidth / 0.36f, hem - len * 0.4f, p.torsoDepth * 0.5f},
              glm::vec4(0.85f), {float(i * 7 - 10), 0, float(i * 13 - 20)});
        // The back row mirrors the X positions but uses other angles, so front and back do not
        // look like copies.
        m.add(Primitives::box({0.05f, len, 0.012f}), {-xs[i] * p.torsoWidth / 0.36f, hem - len * 0.4f, -p.torsoDepth * 0.5f},
              glm::vec4(0.85f), {float(10 - i * 7), 0, float(15 - i * 11)});
    }
    return m.build("Shreds");
}

// Flat patches 0.012 thick, centred 0.004 outside the torso: 0.002 stays buried and 0.010 shows,
// which avoids flicker between the surfaces.
MeshPtr goreMesh(const RigProportions& p) {
    MeshMerger m;
    m.add(Primitives::box({0.1f, 0.12f, 0.012f}), {0.06f, p.chestHeight * 0.45f, p.torsoDepth * 0.5f + 0.004f}, glm::vec4(1), {0, 0, 18});
    m.add(Primitives::box({0.05f, 0.06f, 0.012f}), {-0.1f, p.chestHeight * 0.75f, p.torsoDepth * 0.5f + 0.004f}, glm::vec4(0.8f),
          {0, 0, -30});
    m.add(Primitives::box({0.012f, 0.09f, 0.07f}), {p.torsoWidth * 0.5f + 0.004f, p.chestHeight * 0.3f, 0.02f});
    return m.build("Gore");
}

MeshPtr growthsMesh(const RigProportions& p) {
    MeshMerger m;
    // Spikes climb the back at 25, 47, 69 and 91% of the chest height, growing from 0.12 to 0.18
    // and leaning backwards.
    for (int i = 0; i < 4; ++i) {
        const float y = p.chestHeight * (0.25f + 0.22f * float(i));
        m.add(Primitives::cone(0.035f, 0.12f + 0.02f * float(i), 5), {0, y, -p.torsoDepth * 0.5f - 0.03f}, glm::vec4(1), {-60, 0, 0});
    }
    for (float side : {-1.f, 1.f})
        m.add(Primitives::cone(0.03f, 0.1f, 5), {side * p.shoulderWidth * 0.45f, p.chestHeight * 1.05f, -0.02f}, glm::vec4(1),
              {0, 0, -side * 25});
    return m.build("Growths");
}

// Left is -X and right is +X. Each bone is a child of the one above, so turning the upper arm
// carries the forearm and hand along.
void buildArm(GameObject& chest, const RigLook& look, bool left) {
    const RigProportions& p = look.body;
    const float side = left ? -1.f : 1.f;
    const std::string L = left ? "Left" : "Right";
    // Bare or covered is decided by the part's name alone: "Forearm" falls into the Skin slot and
    // "Sleeve" into Top. Gloves and hands work the same way.
    const bool longSleeves = look.topStyle != RigLook::Top::TShirt && look.topStyle != RigLook::Top::Vest;
    GameObject* upper = MeshPieces::pivot(chest, L + "UpperArm", {side * p.shoulderWidth * 0.5f, p.chestHeight - 0.05f, 0},
                                     {0, 0, side * p.armSpread});
    // The length passed is one radius more than the bone and stays centred on it, so the rounded
    // ends overlap at shoulder and elbow and no gap opens when the joint bends.
    part(*upper, "Mesh_" + L + "UpperArm", Primitives::capsule(p.armRadius, p.upperArm + p.armRadius, 8, 2), look,
         {0, -p.upperArm * 0.5f, 0});
    // A slight bend at rest that brings the hand forward.
    GameObject* lower = MeshPieces::pivot(*upper, L + "LowerArm", {0, -p.upperArm, 0}, {-10, 0, 0});
    const float fr = p.armRadius * 0.8f;
    part(*lower, "Mesh_" + L + (longSleeves ? "Sleeve" : "Forearm"), Primitives::capsule(fr, p.lowerArm + fr, 8, 2), look,
         {0, -p.lowerArm * 0.5f, 0});
    GameObject* hand = MeshPieces::pivot(*lower, L + "Hand", {0, -p.lowerArm, 0});
    // The box dimensions belong to a hand length of 0.17 and scale from there.
    const float hs = p.hand / 0.17f;
    part(*hand, "Mesh_" + L + (look.gloves ? "Glove" : "Hand"), Primitives::roundedBox(glm::vec3(0.045f, 0.15f, 0.085f) * hs, 0.015f, 1),
         look, {0, -p.hand * 0.45f, 0.01f});
}

void buildLeg(GameObject& hips, const RigLook& look, bool left) {
    const RigProportions& p = look.body;
    const float side = left ? -1.f : 1.f;
    const std::string L = left ? "Left" : "Right";
    GameObject* upper = MeshPieces::pivot(hips, L + "UpperLeg", {side * p.hipWidth * 0.5f, 0, 0});
    part(*upper, "Mesh_" + L + "Thigh", Primitives::capsule(p.legRadius, p.upperLeg + p.legRadius, 8, 2), look, {0, -p.upperLeg * 0.5f, 0});
    GameObject* lower = MeshPieces::pivot(*upper, L + "LowerLeg", {0, -p.upperLeg, 0});
    // Created before the check below, because the foot bone must exist even when the lower leg has
    // no meshes.
    GameObject* foot = MeshPieces::pivot(*lower, L + "Foot", {0, -p.lowerLeg, 0});
    if (!look.lowerLegs) {
        // Torn off at the knee; the bones stay so clips and ragdolls still fit.
        MeshPieces::mesh(*lower, "Mesh_" + L + "Stump", Primitives::sphere(p.legRadius * 0.95f, 7, 5), Materials::blood());
        return;
    }
    const float sr = p.legRadius * 0.8f;
    part(*lower, "Mesh_" + L + "Shin", Primitives::capsule(sr, p.lowerLeg + sr, 8, 2), look, {0, -p.lowerLeg * 0.5f, 0});
    // Centred 28% of the foot's length ahead of the ankle: a foot 0.25 long reaches 0.055 behind
    // it and 0.195 in front.
    part(*foot, "Mesh_" + L + "Foot", Primitives::roundedBox({0.1f, p.footHeight, p.footLength}, 0.03f, 1), look,
         {0, -p.footHeight * 0.5f, p.footLength * 0.28f});
}

// Everything that shapes the merged parts, so equal looks share their meshes
// and spawning a zombie merges nothing.
std::string shapeKey(const RigLook& l) {
    // A field that one of the cached mesh functions reads must appear here, otherwise looks that
    // differ in it would share whichever mesh was built first. Colours are absent because they
    // live in the materials, and armSpread because it only turns a pivot. The flags can stand
    // without separators since fmt writes bools as true or false.
    const RigProportions& p = l.body;
    return fmt::format("rig {} {} {} {} {} {} {} {} {} {} {} {} {} {} {} {} {} {} {} {} | {} {} {} {}{}{}{}{}{}{}", p.footHeight,
                       p.footLength, p.lowerLeg, p.upperLeg, p.hipWidth, p.spine, p.chest, p.chestHeight, p.neck, p.headHeight,
                       p.shoulderWidth, p.upperArm, p.lowerArm, p.hand, p.torsoWidth, p.torsoDepth, p.belly, p.armRadius, p.legRadius,
                       p.hunch, int(l.hairStyle), int(l.headwear), int(l.topStyle), l.beard, l.backpack, l.gloves, l.torn, l.glowingEyes,
                       l.lowerLegs, l.brute);
}

// Tests the object itself and then its children, depth first, so a renderer on the root counts
// too.
void collectRenderers(const GameObject& go, Slot slot, std::vector<MeshRenderer*>& out) {
    if (auto* r = go.GetComponent<MeshRenderer>(); r && HumanoidRig::slotOf(go.name) == slot) out.push_back(r);
    for (const auto& ch : go.children()) collectRenderers(*ch, slot, out);
}

}  // namespace

// Height scales lengths and breadth scales widths on top. With a standing height of 1.8,
// scaled(2.16, 1.5) gives k = 1.2, so shoulders grow by 1.8 but torso depth by about 1.47, as it
// takes the square root of breadth. Hunch and armSpread are left as they are. Breadth must not be
// negative.
RigProportions RigProportions::scaled(float height, float breadth) const {
    RigProportions p = *this;
    const float k = height / standingHeight();
    for (float* f : {&p.footHeight, &p.footLength, &p.lowerLeg, &p.upperLeg, &p.spine, &p.chest, &p.chestHeight, &p.neck,
                     &p.headHeight, &p.upperArm, &p.lowerArm, &p.hand, &p.torsoDepth})
        *f *= k;
    for (float* f : {&p.hipWidth, &p.shoulderWidth, &p.torsoWidth, &p.armRadius, &p.legRadius}) *f *= k * breadth;
    p.torsoDepth *= std::sqrt(breadth);
    p.belly *= k;
    return p;
}

// Offset from the bone's origin, radius and length of a simple shape around each body part. The
// numbers repeat those in buildArm(), buildLeg() and build(), so a change of proportions there has
// to be made here as well.
RigProportions::BoneShape RigProportions::boneShape(HumanBone b) const {
    switch (b) {
        case HumanBone::Hips: return {{0, 0, 0}, torsoWidth * 0.5f, 0.18f};
        case HumanBone::Spine: return {{0, chest * 0.5f, belly * 0.5f}, torsoDepth * 0.5f, chest + 0.04f};
        case HumanBone::Chest: return {{0, chestHeight * 0.5f, 0}, torsoWidth * 0.5f, chestHeight + 0.02f};
        case HumanBone::Neck: return {{0, neck * 0.5f, 0}, 0.05f, neck + 0.04f};
        // With a head height of 0.25 the radius is 0.105, half the depth of the skull from
        // skullOf().
        case HumanBone::Head: return {{0, headHeight * 0.5f, 0.01f}, headHeight * 0.42f, headHeight};
        case HumanBone::LeftUpperArm:
        case HumanBone::RightUpperArm: return {{0, -upperArm * 0.5f, 0}, armRadius, upperArm + armRadius};
        case HumanBone::LeftLowerArm:
        case HumanBone::RightLowerArm: return {{0, -lowerArm * 0.5f, 0}, armRadius * 0.8f, lowerArm + armRadius * 0.8f};
        case HumanBone::LeftHand:
        case HumanBone::RightHand: return {{0, -hand * 0.45f, 0.01f}, 0.045f, hand};
        case HumanBone::LeftUpperLeg:
        case HumanBone::RightUpperLeg: return {{0, -upperLeg * 0.5f, 0}, legRadius, upperLeg + legRadius};
        case HumanBone::LeftLowerLeg:
        case HumanBone::RightLowerLeg: return {{0, -lowerLeg * 0.5f, 0}, legRadius * 0.8f, lowerLeg + legRadius * 0.8f};
        case HumanBone::LeftFoot:
        // Here the length runs along Z, from heel to toe, whereas the limbs have theirs along Y.
        case HumanBone::RightFoot: return {{0, -footHeight * 0.5f, footLength * 0.28f}, footHeight * 0.5f, footLength};
        case HumanBone::Count: break;
    }
    // Count and values outside the enum end up here and get an empty shape.
    return {};
}

// Works from the hips outwards, because each pivot needs its parent first. Single boxes and
// capsules come straight from Primitives; the merged parts go through the cache.
void HumanoidRig::build(GameObject& root, const RigLook& look) {
    const RigProportions& p = look.body;
    const std::string key = shapeKey(look);
    // Appends the part's name to the shape key, so each kind of part has its own cache entry. The
    // lambdas passed in refer to look and p, so they must not be kept beyond this call.
    auto shared = [&key](const char* part, const std::function<MeshPtr()>& make) { return MeshMerger::cached(key + part, make); };
    GameObject* hips = MeshPieces::pivot(root, "Hips", {0, p.hipsHeight(), 0});
    part(*hips, "Mesh_Pelvis", Primitives::roundedBox({p.torsoWidth * 0.95f, 0.18f, p.torsoDepth * 0.95f}, 0.04f, 1), look, {0, 0.01f, 0});
    if (look.topStyle == RigLook::Top::Coat)
        part(*hips, "Mesh_CoatTail", Primitives::roundedBox({p.torsoWidth + 0.03f, 0.34f, p.torsoDepth + 0.03f}, 0.03f, 1), look,
             {0, -0.1f, 0});
    buildLeg(*hips, look, true);
    buildLeg(*hips, look, false);

    // The hunch is split evenly between spine and chest, and the neck turns back by the whole of
    // it. A hunch of 20 gives 10 + 10 - 20 = 0, so the head still looks straight ahead. The legs
    // hang from the hips and are not tilted.
    GameObject* spine = MeshPieces::pivot(*hips, "Spine", {0, p.spine, 0}, {p.hunch * 0.5f, 0, 0});
    // Depth grows by belly and the centre moves forward by half of it, so the back stays where it
    // was and the extra bulges out in front.
    part(*spine, "Mesh_Belly", Primitives::roundedBox({p.torsoWidth * 0.9f, p.chest + 0.06f, p.torsoDepth * 0.9f + p.belly}, 0.05f, 1),
         look, {0, p.chest * 0.5f, p.belly * 0.5f});
    GameObject* chest = MeshPieces::pivot(*spine, "Chest", {0, p.chest, 0}, {p.hunch * 0.5f, 0, 0});
    part(*chest, "Mesh_Torso", shared("torso", [&] { return torsoMesh(look); }), look, {});
    if (look.topStyle == RigLook::Top::Vest) part(*chest, "Mesh_Vest", shared("vest", [&] { return vestMesh(p); }), look, {});
    if (look.topStyle == RigLook::Top::Hoodie)
        part(*chest, "Mesh_Hood", Primitives::roundedBox({p.torsoWidth * 0.6f, 0.12f, 0.1f}, 0.04f, 1), look,
             {0, p.chestHeight + 0.01f, -p.torsoDepth * 0.45f});
    if (look.backpack)
        part(*chest, "Mesh_Backpack", Primitives::roundedBox({0.28f, 0.34f, 0.14f}, 0.04f, 1), look,
             {0, p.chestHeight * 0.5f, -p.torsoDepth * 0.5f - 0.07f});
    // Shreds take the colour of the top through their slot, while gore keeps the blood material
    // when the rig is recoloured.
    if (look.torn) {
        part(*chest, "Mesh_Shreds", shared("shreds", [&] { return shredsMesh(p); }), look, {});
        MeshPieces::mesh(*chest, "Mesh_Gore", shared("gore", [&] { return goreMesh(p); }), Materials::blood());
    }
    if (look.brute) MeshPieces::mesh(*chest, "Mesh_Growths", shared("growths", [&] { return growthsMesh(p); }), Materials::solid("Bone", {0.85f, 0.82f, 0.7f}));
    buildArm(*chest, look, true);
    buildArm(*chest, look, false);

    GameObject* neck = MeshPieces::pivot(*chest, "Neck", {0, p.chestHeight, 0}, {-p.hunch, 0, 0});
    // Thickness follows the arms: an armRadius of 0.055 gives radii of 0.05 and 0.045. The extra
    // 0.05 of length sinks 0.025 into both chest and head.
    part(*neck, "Mesh_Neck", Primitives::cylinder(0.05f * p.armRadius / 0.055f, 0.045f * p.armRadius / 0.055f, p.neck + 0.05f, 8), look,
         {0, p.neck * 0.5f, 0});
    GameObject* head = MeshPieces::pivot(*neck, "Head", {0, p.neck, 0});
    part(*head, "Mesh_Head", shared("head", [&] { return headMesh(look); }), look, {});
    // Null means that the look has nothing to show here, so no object is made.
    if (MeshPtr hair = shared("hair", [&] { return hairMesh(look); })) part(*head, "Mesh_Hair", hair, look, {});
    if (MeshPtr wear = shared("headwear", [&] { return headwearMesh(look); })) part(*head, "Mesh_Headwear", wear, look, {});
    if (look.glowingEyes) {
        const Skull k = skullOf(p);
        // Just proud of the dark sockets, which stand 4 mm out of the face.
        const float front = k.centre.z + k.size.z * 0.5f + 0.007f;
        // The pivot only groups the two quads. Their own names are what applyLook() searches for,
        // and a rig built without glowing eyes has none to recolour.
        GameObject* eyes = MeshPieces::pivot(*head, "Mesh_Eyes", {});
        for (float side : {-1.f, 1.f})
            MeshPieces::mesh(*eyes, side < 0 ? "Mesh_LeftEye" : "Mesh_RightEye", Primitives::quad({0.022f, 0.014f}), Materials::glow(look.eyes),
                        {side * 0.045f, k.centre.y + 0.025f, front}, {0, 180, 0});
    }
}

// Swaps materials only. Hair style, headwear, clothing and proportions stay as built, so a look
// that differs in those needs a new rig.
void HumanoidRig::applyLook(GameObject& root, const RigLook& look) {
    // Relies on Fixed coming after all the coloured slots in the enum, which are counted up from
    // 0.
    for (int s = 0; s < int(Slot::Fixed); ++s)
        for (MeshRenderer* r : renderers(root, Slot(s))) r->material(materialFor(Slot(s), look));
    // Eyes belong to no slot, as their colour goes through the glow material, so they are picked
    // out by name.
    for (MeshRenderer* r : root.GetComponentsInChildren<MeshRenderer>(true))
        if (r->gameObject()->name == "Mesh_LeftEye" || r->gameObject()->name == "Mesh_RightEye") r->material(Materials::glow(look.eyes));
}

// Depends on boneName() returning the same names that build() gave the pivots. The result is null
// if no such object is found.
GameObject* HumanoidRig::bone(const GameObject& root, HumanBone which) { return find(root, boneName(which)); }

// Sets the bone's local rotation outright, replacing the resting tilt from build() such as arm
// spread or hunch. A missing bone is skipped silently.
void HumanoidRig::pose(const GameObject& root, HumanBone which, const glm::vec3& eulerDegrees) {
    if (GameObject* b = bone(root, which)) b->transform().localEulerAngles(eulerDegrees);
}

// Asking for Fixed returns whatever has an unlisted name, which includes the renderers of a gun or
// other prop attached below the root.
std::vector<MeshRenderer*> HumanoidRig::renderers(const GameObject& root, Slot slot) {
    std::vector<MeshRenderer*> out;
    collectRenderers(root, slot, out);
    return out;
}

// Exact, case-sensitive match; unknown names are not an error but count as Fixed.
HumanoidRig::Slot HumanoidRig::slotOf(std::string_view partName) {
    for (const auto& [name, slot] : kPartSlots)
        if (name == partName) return slot;
    return Slot::Fixed;
}

// Depth first: a child's whole subtree is searched before its next sibling, and the first match
// wins if a name occurs twice. The root itself is not tested.
GameObject* HumanoidRig::find(const GameObject& root, std::string_view name) {
    for (const auto& ch : root.children()) {
        if (ch->name == name) return ch.get();
        if (GameObject* g = find(*ch, name)) return g;
    }
    return nullptr;
}

}  // namespace gw::content
