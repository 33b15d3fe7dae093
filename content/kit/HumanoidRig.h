#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/anim/HumanBone.h"
#include "engine/core/Color.h"

namespace gw {
class GameObject;
class MeshRenderer;
}  // namespace gw

namespace gw::content {

// Lengths and thicknesses of a humanoid, in metres. Every bone is a child
// object named as in HumanBone.h; each limb bone points down its local -Y in
// the rest pose (feet forward along +Z), so a ragdoll capsule for a limb is
// centred at (0, -length / 2, 0) along the bone's Y axis with the radius given
// here. `boneShape` spells that out for every bone.
struct RigProportions {
    float footHeight = 0.08f;   // ankle above the ground
    float footLength = 0.26f;
    float lowerLeg = 0.45f;     // knee to ankle
    float upperLeg = 0.45f;     // hip joint to knee
    float hipWidth = 0.19f;     // between the hip joints
    float spine = 0.10f;        // Hips to Spine
    float chest = 0.16f;        // Spine to Chest
    float chestHeight = 0.24f;  // Chest to Neck
    float neck = 0.09f;         // Neck to Head
    float headHeight = 0.25f;
    float shoulderWidth = 0.40f;  // between the shoulder joints
    float upperArm = 0.29f;
    float lowerArm = 0.26f;
    float hand = 0.17f;
    float torsoWidth = 0.36f, torsoDepth = 0.22f;
    float belly = 0.f;           // extra depth of the belly, 0 for slim
    float armRadius = 0.055f;    // upper arm; the forearm is 80 % of it
    float legRadius = 0.075f;    // thigh; the shin is 80 % of it
    float armSpread = 9.f;       // degrees the arms hang out from the sides
    float hunch = 0.f;           // degrees the spine leans forward at rest

    float hipsHeight() const { return footHeight + lowerLeg + upperLeg; }
    float standingHeight() const { return hipsHeight() + spine + chest + chestHeight + neck + headHeight; }
    // Scaled copy: `height` the standing height; `breadth` widens (1 = average).
    RigProportions scaled(float height, float breadth) const;

    // What a ragdoll needs per bone: a capsule (or box for Hips, Chest and
    // Head) in the bone's local space.
    struct BoneShape {
        glm::vec3 centre{0};
        float radius = 0;
        float length = 0;  // along the local Y axis, caps included
    };
    BoneShape boneShape(HumanBone bone) const;
};

// How one person (or zombie) looks: proportions, material colours and the
// shapes that set them apart.
struct RigLook {
    enum class Hair { None, Short, Long, Mohawk, Bun, Buzz };
    enum class Headwear { None, Cap, Helmet, Beanie, Bandana, Hood };
    enum class Top { TShirt, Jacket, Vest, Hoodie, Coat };

    std::string name;
    RigProportions body;
    Color skin, top, bottom, shoes, hair, accent;
    Hair hairStyle = Hair::Short;
    Headwear headwear = Headwear::None;
    Top topStyle = Top::TShirt;
    bool beard = false;
    bool backpack = false;
    bool gloves = false;
    // Zombie touches.
    bool torn = false;         // shredded clothes and wounds
    bool glowingEyes = false;  // sunken sockets with small emissive eyes
    Color eyes{0.08f, 0.07f, 0.06f};
    bool lowerLegs = true;  // false: stumps at the knees (crawlers)
    bool brute = false;     // bony growths and a lumpy skull
};

// Builds humanoid rigs from primitives: bones as nested objects, body parts
// as "Mesh_<Part>" children of the bone that moves them.
class HumanoidRig {
public:
    // Which material a part wears; applyLook swaps them all at once.
    enum class Slot { Skin, Top, Bottom, Shoes, Hair, Accent, Fixed };

    // Builds the bones and parts under `root` (the root stands at the feet).
    static void build(GameObject& root, const RigLook& look);
    // Re-dresses an already built rig in another look's colours (same shapes).
    static void applyLook(GameObject& root, const RigLook& look);

    static GameObject* bone(const GameObject& root, HumanBone which);
    // Turns one bone (local Euler degrees), for still poses; a missing bone is skipped.
    static void pose(const GameObject& root, HumanBone which, const glm::vec3& eulerDegrees);
    // Renderers of the given slot below `root`, inactive ones included.
    static std::vector<MeshRenderer*> renderers(const GameObject& root, Slot slot);
    static Slot slotOf(std::string_view partName);
    // A named object anywhere below `root` (inactive ones included), or null.
    static GameObject* find(const GameObject& root, std::string_view name);
};

}  // namespace gw::content
