#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "content/LevelTable.h"
#include "content/kit/Palette.h"
#include "content/scenes/GameplayScene.h"

namespace gw {
class GameObject;
}

namespace gw::content {

// What makes one level of an environment its own: the light of its hour and
// its fog over the environment's palette, cover laid out from the level
// number, and props that show the place its objective names. The start, the
// spawners and the way from each to the player stay clear.
class LevelDressing {
public:
    // The fog, ambient light and vignette the level's look asks for, and its
    // moonlight and lamps retuned to the hour.
    static void applyLook(GameObject& arena, const Palette& palette, const LevelLookRow& look);
    // Cover and place props under the arena's "Dressing", tagged so colliders
    // and the navigation mesh take them in. The same level always gets the
    // same layout.
    // Hands back what it placed.
    static std::vector<GameObject*> dress(GameObject& arena, Environment environment, const LevelRow& level);
    // Rain falling about `follow` (the player's character) for a wet level.
    static void addRain(GameObject& follow);

    // Ground a level needs clear: about the start, each spawner and spawn
    // area, and the straight way from each to the player.
    struct ClearGround {
        struct Circle {
            glm::vec3 at;
            float radius;
        };
        struct Lane {
            glm::vec3 from, to;
            float halfWidth;
        };
        std::vector<Circle> circles;
        std::vector<Lane> lanes;
        static ClearGround of(const LevelRow& level);
        bool blocks(const glm::vec3& at, float radius) const;
    };
};

}  // namespace gw::content
