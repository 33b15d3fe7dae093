#pragma once

#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/graphics/Mesh.h"

namespace gw {
class GameObject;
}

namespace gw::content {

// The 20 guns, in id order (id 1 first). Each builds as one merged mesh (one
// draw call) pointing along +Z with the grip at the origin.
struct GunLook {
    enum class Class { Pistol, SMG, Rifle, Shotgun, Sniper };
    enum class Mag { None, Box, Curved, Drum, Tube, Revolver };
    enum class Stock { None, Fixed, Skeleton, Wooden, Wire };
    enum class Sight { Iron, RedDot, Scope, LongScope };

    std::string name;
    Class type = Class::Pistol;
    float receiverLength = 0.18f, receiverHeight = 0.05f;
    float barrelLength = 0.08f, barrelRadius = 0.008f;
    Mag mag = Mag::Box;
    Stock stock = Stock::None;
    Sight sight = Sight::Iron;
    bool suppressor = false, handguard = false, foregrip = false, pump = false, doubleBarrel = false, bipod = false,
         carryHandle = false;
    Color body{0.15f, 0.15f, 0.16f}, metal{0.35f, 0.36f, 0.38f}, trim{0.40f, 0.27f, 0.16f};

    bool isSniper() const { return type == Class::Sniper; }
};

class GunLooks {
public:
    static const std::vector<GunLook>& all();
    static int count() { return int(all().size()); }
    // The look for a 0-based index; out of range is logged and falls back to 0.
    static const GunLook& at(int index);
    static const char* className(GunLook::Class c);

    // The gun object, named after the gun, under `parent`: a "Mesh_Gun"
    // renderer, "Muzzle" at the barrel's end (forward = firing direction),
    // "MuzzleFlash" (inactive, glowing), "ShellPos" at the ejection port and
    // "LeftHandGrip" where the left hand holds it.
    static GameObject* build(GameObject& parent, int index);
    // Shared per gun; never edit it.
    static MeshPtr mesh(int index);
    // Muzzle position in the gun's space.
    static glm::vec3 muzzle(const GunLook& look);
};

}  // namespace gw::content
