#pragma once

#include <vector>

#include <glm/vec3.hpp>

namespace gw {
class GameObject;
}

namespace gw::content {

// The gun page's 3D showroom: every gun on a lit stand in a row, one camera point per gun.
// A haunted armoury of candle-lit alcoves, one gun swaying over each stand;
// its gate opens on a moonlit graveyard, the view behind the main page.
struct GunShowroom {
    GameObject* root = nullptr;     // "GunShowroom", active, at the world origin
    GameObject* camera = nullptr;   // "_gUpgradeCam": the menu's one 3D camera (tag "MainCamera", depth 0), starting at menuView
    std::vector<GameObject*> guns;  // one model per gun (GunLooks index order, id 1 first), each INACTIVE; named after the gun look's name
    // "CamPos1".."CamPosN", siblings of the camera: where it stands to show gun i
    // (the gun a little right of centre and above the middle, clear of the
    // name panel on the left and the stats along the bottom).
    std::vector<GameObject*> camPoints;
    GameObject* menuView = nullptr;  // "MenuViewPoint": where the camera starts (the view behind the main page and level selection)
};
// The first `gunCount` guns; a count outside 1..GunLooks::count() is logged and shows them all.
GunShowroom buildGunShowroom(int gunCount);

// The character page's backdrop `_gOfcEnvi`: a small lit set with its own camera drawn over the showroom view while the set is active.
// A corner of a ruined classroom, far from the armoury (kStageOrigin).
struct CharacterStage {
    static constexpr glm::vec3 kStageOrigin{-500, 0, 0};
    GameObject* envi = nullptr;    // "_gOfcEnvi", INACTIVE at build
    GameObject* camera = nullptr;  // "StageCamera" under envi: depth 1, clears the screen, so it covers the showroom view
    // "Character1".."Character14" (CharacterLooks::count()), each INACTIVE,
    // standing idle with its own gun, facing the stage camera. They share
    // the parent "CharacterSpot", turned so that +5 along its local z lies
    // off the right edge of the view: the menu's slide from local z + 5 comes
    // in from offstage to the resting place, their local position.
    std::vector<GameObject*> characters;
};
CharacterStage buildCharacterStage();

// The fog and ambient light the two sets are lit for;
// the menu scene's builder calls it.
void applyMenuLook();

}  // namespace gw::content
