/*
 * Builds a demo canvas with one UpgradeSample component, three car buttons and an upgrade page,
 * then activates it once its contents are in place.
 */
#include <string>

#include "content/scenes/KitDemoScenes.h"
#include "content/scenes/UiPieces.h"
#include "engine/core/Core.h"
#include "engine/ui/Text.h"
#include "game/promo/UpgradeSample.h"

namespace gw::content {

// "UpgradeSample": three cars, any of which drives the demo level.
void buildUpgradeSampleScene(Scene&) {
    GameObject* canvas = KitDemo::canvas("UpgradeSample", "KIT DEMO: UPGRADES");
    auto* upgrades = canvas->AddComponent<UpgradeSample>();
    constexpr int kCars = 3;
    // The row is centred on car 2: n - 2 gives x offsets of -320, 0 and 320.
    for (int n = 1; n <= kCars; ++n)
        KitDemo::button(*canvas, *canvas, "CarClick", "CAR " + std::to_string(n), {0.5f, 0.5f}, {float(n - 2) * 320, 80},
                        {280, 180}, Arg(n), "Btn_Car" + std::to_string(n));
    KitDemo::coinsPage(*canvas, *upgrades, AdTypes::PageType::Upgrade, -150);
    canvas->SetActive(true);
}

}  // namespace gw::content
