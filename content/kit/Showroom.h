#pragma once

#include <vector>

namespace gw {
class GameObject;
}

namespace gw::content {

// The gun page's 3D showroom: every gun on a lit stand in a row, one camera point per gun.
struct GunShowroom {
    GameObject* root = nullptr;
    GameObject* camera = nullptr;
    std::vector<GameObject*> guns;
    std::vector<GameObject*> camPoints;
    GameObject* menuView = nullptr;
};
GunShowroom buildGunShowroom(int gunCount);

// The character page's backdrop, with its own camera drawn over the showroom view while active.
struct CharacterStage {
    GameObject* envi = nullptr;
    std::vector<GameObject*> characters;
};
CharacterStage buildCharacterStage();

void applyMenuLook();

}  // namespace gw::content
