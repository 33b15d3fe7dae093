#pragma once

#include <vector>

#include "content/kit/HumanoidRig.h"

namespace gw {
class GameObject;
}

namespace gw::content {

// The 14 playable characters, in id order (id 1 first): builds, skin tones,
// hair and headwear, tops and colours chosen so no two read alike.
class CharacterLooks {
public:
    // "Cameratarget" sits in a child space of this scale (see buildPlayer).
    static constexpr glm::vec3 kCameraSpaceScale{1.1f, 0.45f, 0.45f};
    static const std::vector<RigLook>& all();
    static int count() { return int(all().size()); }
    // The look for a 0-based index; out of range is logged and falls back to 0.
    static const RigLook& at(int index);
    // The gun (GunLooks index) the character fights with, shown in its hands
    // wherever it appears.
    static int gun(int index);

    // A playable character under `root`: the rig, "Target" (the point chest
    // and head look at), "CameraSpace/Cameratarget" (the camera's orbit point),
    // "Granadepos" on the left hand and "Allguns" on the right hand holding
    // the given guns (GunLooks indices), pointing ahead when the rig plays
    // the shared aiming clip; only the first is active. Each gun carries
    // "Muzzle", "ShellPos" and "LeftHandGrip".
    static void buildPlayer(GameObject& root, int index, const std::vector<int>& gunIndices = {0});
};

}  // namespace gw::content
