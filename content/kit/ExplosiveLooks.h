#pragma once

namespace gw {
class GameObject;
}

namespace gw::content {

// The throwables and blast props. Each is one object (named as below, tagged
// as the explosives match them) with a merged "Mesh_Body"; glowing bits are
// separate children.
class ExplosiveLooks {
public:
    static GameObject* grenade(GameObject& parent);   // "Grenade", pin ring and lever
    static GameObject* landMine(GameObject& parent);  // "LandMine", tag "LandMine_Exp"
    static GameObject* barrel(GameObject& parent);    // "Barrel", tag "Barrel_Exp", red with hazard stripes
    static GameObject* timeBomb(GameObject& parent);  // "TimeBomb", tag "TimeBomb", red LED "Mesh_LED"; back on -Z
    static GameObject* shell(GameObject& parent);     // "Shell", a spent brass case along Z
};

}  // namespace gw::content
