#pragma once

#include "content/kit/HumanoidRig.h"
#include "engine/render/Material.h"

namespace gw {
class GameObject;
}

namespace gw::content {

// Zombie rigs: the human walker and crawler (legs torn off at the knee) and
// the heavier non-human brute (hunched, long heavy arms, bony growths), each
// in two material sets (0 and 1, as the zombie's texture type counts them).
//
// A set changes skin, shirt, hair and eye colours; trousers and shoes stay,
// so the zombie's body-mesh list is the Top renderers and its skin-mesh list
// the Skin renderers (HumanoidRig::renderers) with `shirt` and `skin` below.
class ZombieLooks {
public:
    enum class Kind { Walker, Crawler, Brute };
    static constexpr int kKinds = 3;
    static constexpr int kSets = 2;

    static RigLook look(Kind kind, int set);
    static const char* kindName(Kind kind);
    static bool isHuman(Kind kind) { return kind != Kind::Brute; }

    // The rig under `root`: "Body" tags on the torso and limb bones, "Head"
    // on the Head bone (its own object under Neck, so hiding it takes the
    // head off) and an inactive "NeckBlood" under Neck to show when it does.
    static void build(GameObject& root, Kind kind, int set);
    // Re-dresses a built zombie in the other set.
    static void applySet(GameObject& root, Kind kind, int set);
    // A still pose for displays with no animator: the shambling reach of a
    // walker, the belly-down drag of a crawler, the brute's hanging arms.
    static void displayPose(GameObject& root, Kind kind);
    static MaterialPtr skin(Kind kind, int set);
    static MaterialPtr shirt(Kind kind, int set);
};

}  // namespace gw::content
