#pragma once

#include <glm/vec3.hpp>

#include "content/kit/ArenaBuilder.h"

namespace gw {
class GameObject;
}

namespace gw::content {

// The haunted ship: steel decks, stacked containers, a deck crane, railings,
// lifeboats on davits, crates and bollards under caged deck lamps.
class ShipKit {
public:
    static const Palette& palette() { return Palette::ship(); }

    static MeshPtr containerMesh(int colour);  // 6 x 2.6 x 2.4 m, length along X; colours 0..2
    static MeshPtr craneMesh();
    static MeshPtr railingMesh(float length);  // along X, 1.1 m high
    static MeshPtr lifeboatMesh();             // hull along X, on its davits
    static MeshPtr crateMesh();
    static MeshPtr bollardMesh();
    static MeshPtr lampMesh();                 // a post; the bulb sits 2.2 m up
    static MeshPtr deckhouseMesh();            // 7 x 3 x 4.5 m with portholes, a door and a funnel; door on +Z

    static GameObject* container(GameObject& parent, const glm::vec3& at, float yaw, int colour);
    static GameObject* crane(GameObject& parent, const glm::vec3& at, float yaw = 0);
    static GameObject* lifeboat(GameObject& parent, const glm::vec3& at, float yaw = 0);
    static GameObject* crate(GameObject& parent, const glm::vec3& at, float yaw = 0);
    static GameObject* deckhouse(GameObject& parent, const glm::vec3& at, float yaw = 0);

    // Deck plates, railings round the edge, container stacks, a crane, a
    // deckhouse, a lifeboat, scattered crates, bollards, deck lamps,
    // moonlight, fog and a clear "PlayerStart" / "Respawn" spot.
    static GameObject* buildArena(GameObject& parent, const ArenaLayout& layout = {});
};

}  // namespace gw::content
