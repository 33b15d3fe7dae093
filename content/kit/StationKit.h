#pragma once

#include <glm/vec3.hpp>

#include "content/kit/ArenaBuilder.h"

namespace gw {
class GameObject;
}

namespace gw::content {

// The haunted train station: a platform with its yellow edge, rails on
// sleepers, an abandoned carriage, benches, lamp posts, timetable boards and
// a canopy on pillars.
class StationKit {
public:
    static const Palette& palette() { return Palette::station(); }

    static MeshPtr trackMesh(float length);  // rails on sleepers and ballast, along X
    static MeshPtr carriageMesh();           // 12 m along X, lit windows
    static MeshPtr benchMesh();
    static MeshPtr lampPostMesh();           // the bulb hangs 3.6 m up
    static MeshPtr timetableMesh();          // a board on two legs, amber rows
    static MeshPtr pillarMesh(float height);
    static MeshPtr canopyMesh(float length, float depth);
    static MeshPtr wallMesh(float length, float height);

    static GameObject* bench(GameObject& parent, const glm::vec3& at, float yaw = 0);
    static GameObject* carriage(GameObject& parent, const glm::vec3& at, float yaw = 0);
    static GameObject* timetable(GameObject& parent, const glm::vec3& at, float yaw = 0);

    // Platform on +Z, track and a carriage on -Z, pillars and canopy,
    // benches, boards, lamp posts, moonlight, fog and a clear "PlayerStart" /
    // "Respawn" spot.
    static GameObject* buildArena(GameObject& parent, const ArenaLayout& layout = {});
};

}  // namespace gw::content
