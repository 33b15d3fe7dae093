#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "content/kit/ArenaBuilder.h"

namespace gw {
class GameObject;
}

namespace gw::content {

// The haunted school: corridors of lockers, classrooms of desks and chairs,
// blackboards, tall moonlit windows and hanging lamps.
class SchoolKit {
public:
    static const Palette& palette() { return Palette::school(); }

    // Shared meshes (vertex coloured; draw with Materials::vertexColor()).
    static MeshPtr deskMesh();
    static MeshPtr chairMesh();
    static MeshPtr lockersMesh();  // a bank of four, 1.8 m wide, back on -Z
    static MeshPtr blackboardMesh();
    static MeshPtr wallMesh(float length, float height);        // along X, 0.2 thick
    static MeshPtr windowWallMesh(float length, float height);  // with moonlit panes
    static MeshPtr lampMesh();                                  // hangs below its origin

    static GameObject* desk(GameObject& parent, const glm::vec3& at, float yaw = 0);
    static GameObject* chair(GameObject& parent, const glm::vec3& at, float yaw = 0);
    static GameObject* lockers(GameObject& parent, const glm::vec3& at, float yaw = 0);
    // Desks in rows facing a blackboard on the room's +Z wall; no walls.
    static void classroom(GameObject& parent, const glm::vec3& centre, const glm::vec2& size, int desks, ArenaBuilder::Scatter& s);
    // Lockers down both sides of a corridor running along Z.
    static void corridor(GameObject& parent, const glm::vec3& centre, float width, float length);

    // Floor, outer walls (windows on -X), a classroom and a locker corridor
    // split by a partition with a doorway, lamps, moonlight, fog and a clear
    // "PlayerStart" / "Respawn" spot.
    static GameObject* buildArena(GameObject& parent, const ArenaLayout& layout = {});
};

}  // namespace gw::content
