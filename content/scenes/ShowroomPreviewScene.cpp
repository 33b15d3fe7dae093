/*
 * Builds both of the menu's 3D sets under the menu's look, then switches on only what the
 * requested view needs; the Menu view leaves both as built.
 */
#include "content/scenes/ShowroomPreviewScene.h"

#include <algorithm>

#include "content/kit/GunLooks.h"
#include "content/kit/Showroom.h"
#include "engine/core/Core.h"
#include "game/core/StaticVariables.h"

namespace gw::content {

void buildShowroomPreviewScene(Scene&, ShowroomView view, int index) {
    applyMenuLook();
    const GunShowroom room = buildGunShowroom(GunLooks::count());
    const CharacterStage stage = buildCharacterStage();
    // The stored selections count from 1, hence the subtraction: a stored 3 gives index 2. The
    // clamps below then pull an index past the end back to the last entry.
    if (index < 0) index = (view == ShowroomView::Gun ? StaticVariables::_iSelectedGun() : StaticVariables::_iSelectedChar()) - 1;
    if (view == ShowroomView::Gun) {
        const auto i = size_t(std::clamp(index, 0, int(room.guns.size()) - 1));
        room.guns[i]->SetActive(true);
        room.camera->transform().localPosition(room.camPoints[i]->transform().localPosition());
        room.camera->transform().localRotation(room.camPoints[i]->transform().localRotation());
    } else if (view == ShowroomView::Character) {
        stage.envi->SetActive(true);
        stage.characters[size_t(std::clamp(index, 0, int(stage.characters.size()) - 1))]->SetActive(true);
    }
}

}  // namespace gw::content
