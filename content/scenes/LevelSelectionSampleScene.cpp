/*
 * Lays out ten numbered buttons that share one click handler and differ in the number each passes,
 * then adds the kit's coin block, and switches the canvas on once everything is attached.
 */
#include <string>

#include "content/scenes/KitDemoScenes.h"
#include "content/scenes/UiPieces.h"
#include "engine/core/Core.h"
#include "engine/ui/Text.h"
#include "game/promo/LevelSelectionSample.h"

namespace gw::content {

// "LevelSelectionSample": ten demo levels, a video and a coin gift.
void buildLevelSelectionSampleScene(Scene&) {
    GameObject* canvas = KitDemo::canvas("LevelSelectionSample", "KIT DEMO: LEVELS");
    auto* levels = canvas->AddComponent<LevelSelectionSample>();
    constexpr int kLevels = 10, kColumns = 5;
    for (int n = 1; n <= kLevels; ++n) {
        // n counts from one, the grid from zero: level 7 lands in column 1 of row 1, at x -180 and
        // y 0.
        const glm::vec2 at{(float((n - 1) % kColumns) - 2) * 180, 150 - float((n - 1) / kColumns) * 150};
        KitDemo::button(*canvas, *canvas, "LevelClick", std::to_string(n), {0.5f, 0.5f}, at, {140, 120}, Arg(n),
                        "Btn_Level" + std::to_string(n));
    }
    KitDemo::coinsPage(*canvas, *levels, AdTypes::PageType::LvlSelection, -180);
    canvas->SetActive(true);
}

}  // namespace gw::content
