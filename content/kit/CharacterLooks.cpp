/*
 * Holds the table of playable looks and assembles a character from it. makeAll fills the table
 * once, and all, at and buildPlayer read it from then on. A character's index is its place in that
 * table, and kCharacterGuns runs parallel to it, so both must change together. buildPlayer builds
 * the rig first, then hangs the aim target, camera point, grenade point and guns on the root and
 * the hand bones, which exist only after the rig is built.
 */
#include "content/kit/CharacterLooks.h"

#include "content/kit/GunLooks.h"
#include "content/kit/LookTable.h"
#include "content/kit/Palette.h"
#include "content/kit/MeshPieces.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace gw::content {

namespace {

// Each character fights with a gun of its own; the first carries the
// starter rifle.
constexpr int kCharacterGuns[] = {8, 4, 10, 12, 9, 16, 5, 11, 14, 6, 17, 13, 15, 19};

// The gun's turn in the right hand's space that the aiming clip levels.
const glm::vec3 kAimGrip{40.0f, 171.1f, 126.9f};

using H = RigLook::Hair;
using W = RigLook::Headwear;
using T = RigLook::Top;

// Starts from RigLook's defaults, so whatever is not set here, such as beard, gloves or backpack,
// keeps its default until makeAll changes it. skin indexes Palette::kHumanSkin without a check, so
// it must be a valid entry.
RigLook person(const char* name, float height, float breadth, int skin, T top, Color topColour, Color bottom, Color shoes, H hair,
               Color hairColour, W headwear, Color accent) {
    RigLook l;
    l.name = name;
    l.body = RigProportions{}.scaled(height, breadth);
    l.skin = Palette::kHumanSkin[size_t(skin)];
    l.topStyle = top;
    l.top = topColour;
    l.bottom = bottom;
    l.shoes = shoes;
    l.hairStyle = hair;
    l.hair = hairColour;
    l.headwear = headwear;
    l.accent = accent;
    return l;
}

std::vector<RigLook> makeAll() {
    const Color denim{0.20f, 0.26f, 0.40f}, black{0.08f, 0.08f, 0.09f}, brown{0.30f, 0.20f, 0.12f}, olive{0.30f, 0.34f, 0.18f};
    const Color khaki{0.55f, 0.50f, 0.35f}, grey{0.40f, 0.40f, 0.42f}, white{0.85f, 0.85f, 0.82f};
    const Color blond{0.80f, 0.66f, 0.35f}, darkHair{0.10f, 0.07f, 0.05f}, redHair{0.50f, 0.20f, 0.08f}, greyHair{0.62f, 0.62f, 0.60f};
    // The order of the entries is the character index. The finishing touches below and
    // kCharacterGuns address characters by that number, so an entry put in the middle would hand
    // beards, backpacks and guns to the wrong people; add new ones at the end, along with a gun.
    std::vector<RigLook> v;
    v.push_back(person("Rookie", 1.78f, 1.0f, 1, T::Jacket, {0.18f, 0.35f, 0.62f}, denim, black, H::Short, brown, W::None, grey));
    v.push_back(person("Medic", 1.69f, 0.88f, 0, T::Coat, white, {0.25f, 0.45f, 0.38f}, white, H::Bun, blond, W::None, grey));
    v.push_back(person("Commando", 1.86f, 1.18f, 4, T::Vest, black, olive, brown, H::Buzz, darkHair, W::Helmet, olive));
    v.push_back(person("Biker", 1.82f, 1.22f, 2, T::Jacket, {0.12f, 0.11f, 0.11f}, denim, black, H::Short, darkHair, W::Bandana,
                       {0.70f, 0.10f, 0.10f}));
    v.push_back(person("Scout", 1.68f, 0.9f, 5, T::Hoodie, {0.85f, 0.45f, 0.10f}, khaki, grey, H::Short, darkHair, W::Beanie, grey));
    v.push_back(person("Trucker", 1.80f, 1.3f, 3, T::TShirt, {0.70f, 0.14f, 0.12f}, denim, brown, H::Short, redHair, W::Cap,
                       {0.90f, 0.75f, 0.15f}));
    v.push_back(person("Officer", 1.83f, 1.05f, 6, T::Vest, {0.15f, 0.20f, 0.35f}, {0.12f, 0.15f, 0.25f}, black, H::Buzz, darkHair,
                       W::Cap, {0.10f, 0.12f, 0.20f}));
    v.push_back(person("Punk", 1.75f, 0.85f, 0, T::TShirt, {0.45f, 0.15f, 0.55f}, black, {0.60f, 0.10f, 0.10f}, H::Mohawk,
                       {0.30f, 0.85f, 0.25f}, W::None, grey));
    v.push_back(person("Hunter", 1.80f, 1.08f, 7, T::Coat, brown, olive, brown, H::Short, greyHair, W::Beanie, {0.25f, 0.32f, 0.20f}));
    v.push_back(person("Survivor", 1.72f, 0.95f, 4, T::TShirt, grey, {0.35f, 0.30f, 0.25f}, brown, H::Long, darkHair, W::None,
                       {0.45f, 0.30f, 0.15f}));
    v.push_back(person("Firefighter", 1.87f, 1.2f, 1, T::Jacket, {0.80f, 0.62f, 0.15f}, {0.25f, 0.22f, 0.15f}, black, H::Short, brown,
                       W::Helmet, {0.75f, 0.10f, 0.08f}));
    v.push_back(person("Student", 1.65f, 0.86f, 2, T::Hoodie, {0.20f, 0.50f, 0.30f}, {0.25f, 0.25f, 0.30f}, white, H::Short, blond,
                       W::Hood, {0.18f, 0.45f, 0.27f}));
    v.push_back(person("Mechanic", 1.77f, 1.1f, 5, T::TShirt, {0.15f, 0.45f, 0.50f}, {0.30f, 0.32f, 0.38f}, black, H::Buzz, darkHair,
                       W::None, {0.60f, 0.35f, 0.10f}));
    v.push_back(person("Veteran", 1.81f, 1.14f, 6, T::Coat, {0.22f, 0.28f, 0.20f}, {0.20f, 0.20f, 0.18f}, black, H::Buzz, greyHair,
                       W::None, grey));
    // Finishing touches that set silhouettes apart.
    v[3].beard = true;
    v[4].backpack = true;
    v[5].beard = true;
    v[5].body.belly = 0.08f;
    v[8].beard = true;
    v[9].backpack = true;
    v[2].gloves = true;
    v[12].gloves = true;
    v[13].beard = true;
    v[13].hair = greyHair;
    return v;
}

}  // namespace

// Built on the first call and kept until the program ends, so references to its entries stay
// valid.
const std::vector<RigLook>& CharacterLooks::all() {
    static const std::vector<RigLook> looks = makeAll();
    return looks;
}

const RigLook& CharacterLooks::at(int index) { return LookTable::at(all(), index, "character"); }

// Wraps instead of logging as at does: with 14 guns, index 14 gives the first one again, and the
// subscript stays inside the table.
int CharacterLooks::gun(int index) { return kCharacterGuns[size_t(index) % std::size(kCharacterGuns)]; }

// Everything is placed relative to root, whose +Z is ahead. Nothing is removed first, so a second
// call on the same root adds a second set of parts.
void CharacterLooks::buildPlayer(GameObject& root, int index, const std::vector<int>& gunIndices) {
    const RigLook& look = at(index);
    HumanoidRig::build(root, look);
    // Adds up the body's own segments to a point 60% up the chest, so the target is level with the
    // chest of a tall or a short character alike and the aim stays horizontal.
    const float chestY = look.body.hipsHeight() + look.body.spine + look.body.chest + look.body.chestHeight * 0.6f;
    MeshPieces::pivot(root, "Target", {0, chestY, 10});
    // The player's stance offsets (height 4 standing, 3 crouched, 2 prone)
    // are in units of this scaled space, so they land at shoulder height; it
    // is wider than tall so the camera looks past the right shoulder.
    GameObject* space = MeshPieces::pivot(root, "CameraSpace", {0, 0, 0});
    space->transform().localScale(kCameraSpaceScale);
    // After the scale this lies at 0.77 right, 1.69 up and 0.45 behind in the root's space.
    // Changing kCameraSpaceScale moves it too.
    MeshPieces::pivot(*space, "Cameratarget", {0.7f, 3.75f, -1});
    if (GameObject* left = HumanoidRig::bone(root, HumanBone::LeftHand)) MeshPieces::pivot(*left, "Granadepos", {0, -0.08f, 0.05f});
    GameObject* right = HumanoidRig::bone(root, HumanBone::RightHand);
    // Without a right hand there is nothing to hold the guns, so no "Allguns" is made; the rig,
    // target and camera point are already in place.
    if (!right) return;
    // Turned so the guns point straight ahead, level, when the hand is in the
    // shared aiming clip (HumanoidClips::Aim); a test keeps the two in step.
    GameObject* holder = MeshPieces::pivot(*right, "Allguns", {0, -0.07f, 0.01f}, kAimGrip);
    bool first = true;
    // Guns are built in the order given, as children of the holder, and only the first is left
    // active. An empty list leaves an empty holder.
    for (int g : gunIndices) {
        GameObject* gun = GunLooks::build(*holder, g);
        gun->SetActive(first);
        first = false;
    }
}

}  // namespace gw::content
