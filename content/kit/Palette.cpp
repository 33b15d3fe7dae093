/*
 * Holds the colour, fog and light values of four environments as constant tables. Each function
 * builds its table on the first call and returns a reference to that same object from then on, so
 * callers can keep the reference and compare by address. In all four, the moonlight is strongest
 * in blue and the lamp in red, and floorAlt, woodDark and metalDark are darker than their plain
 * partners; keep these relations when tuning.
 */
#include "content/kit/Palette.h"

namespace gw::content {

const Palette& Palette::school() {
    // Designated initialisers must follow the order in which Palette declares its fields, so a new
    // field goes in the same place here as in the struct. One left out silently takes its default.
    static const Palette p{
        .name = "school",
        .fog = {0.07f, 0.09f, 0.13f}, .ambient = {0.16f, 0.18f, 0.25f}, .fogStart = 6, .fogEnd = 38,
        .moonlight = {0.55f, 0.65f, 0.95f}, .moonIntensity = 0.45f,
        .lamp = {1.0f, 0.68f, 0.35f}, .lampIntensity = 1.5f, .lampRange = 9,
        .floor = {0.36f, 0.31f, 0.26f}, .floorAlt = {0.30f, 0.26f, 0.22f}, .wall = {0.55f, 0.58f, 0.50f},
        .wallTrim = {0.25f, 0.30f, 0.28f}, .ceiling = {0.45f, 0.45f, 0.42f},
        .wood = {0.52f, 0.36f, 0.22f}, .woodDark = {0.33f, 0.22f, 0.14f}, .metal = {0.55f, 0.57f, 0.60f},
        .metalDark = {0.22f, 0.24f, 0.27f}, .paint = {0.28f, 0.42f, 0.55f}, .paintAlt = {0.62f, 0.50f, 0.22f},
        .accent = {0.16f, 0.24f, 0.18f}, .fabric = {0.40f, 0.20f, 0.18f},
    };
    return p;
}

// Rust red in wallTrim and paint, with strong orange in accent and fabric, stands out against grey
// walls. The lamp intensity is the lowest of the four, at 1.4.
const Palette& Palette::ship() {
    static const Palette p{
        .name = "ship",
        .fog = {0.06f, 0.09f, 0.11f}, .ambient = {0.19f, 0.23f, 0.27f}, .fogStart = 8, .fogEnd = 50,
        .moonlight = {0.50f, 0.62f, 0.90f}, .moonIntensity = 0.55f,
        .lamp = {1.0f, 0.62f, 0.30f}, .lampIntensity = 1.4f, .lampRange = 10,
        .floor = {0.30f, 0.27f, 0.24f}, .floorAlt = {0.24f, 0.22f, 0.20f}, .wall = {0.40f, 0.42f, 0.44f},
        .wallTrim = {0.55f, 0.20f, 0.14f}, .ceiling = {0.3f, 0.3f, 0.3f},
        .wood = {0.45f, 0.33f, 0.22f}, .woodDark = {0.28f, 0.20f, 0.14f}, .metal = {0.50f, 0.52f, 0.54f},
        .metalDark = {0.18f, 0.20f, 0.22f}, .paint = {0.62f, 0.22f, 0.14f}, .paintAlt = {0.18f, 0.36f, 0.48f},
        .accent = {0.85f, 0.60f, 0.12f}, .fabric = {0.85f, 0.40f, 0.10f},
    };
    return p;
}

// Lamps reach furthest here, with a range of 11, under fog that ends at 55 compared with 38 in
// school().
const Palette& Palette::station() {
    static const Palette p{
        .name = "station",
        .fog = {0.08f, 0.08f, 0.11f}, .ambient = {0.17f, 0.17f, 0.22f}, .fogStart = 8, .fogEnd = 55,
        .moonlight = {0.58f, 0.64f, 0.92f}, .moonIntensity = 0.5f,
        .lamp = {1.0f, 0.72f, 0.40f}, .lampIntensity = 1.6f, .lampRange = 11,
        .floor = {0.42f, 0.41f, 0.40f}, .floorAlt = {0.33f, 0.32f, 0.31f}, .wall = {0.50f, 0.45f, 0.40f},
        .wallTrim = {0.30f, 0.26f, 0.22f}, .ceiling = {0.35f, 0.35f, 0.35f},
        .wood = {0.40f, 0.28f, 0.18f}, .woodDark = {0.25f, 0.18f, 0.12f}, .metal = {0.48f, 0.49f, 0.50f},
        .metalDark = {0.20f, 0.20f, 0.21f}, .paint = {0.20f, 0.32f, 0.24f}, .paintAlt = {0.55f, 0.45f, 0.20f},
        .accent = {0.75f, 0.65f, 0.20f}, .fabric = {0.30f, 0.30f, 0.45f},
    };
    return p;
}

// Fog starts at 14 and ends at 60, the furthest of the four, and the moonlight is the strongest at
// 0.75, so a displayed object stays clearer than in the other settings.
const Palette& Palette::stage() {
    static const Palette p{
        .name = "stage",
        .fog = {0.06f, 0.07f, 0.10f}, .ambient = {0.22f, 0.23f, 0.28f}, .fogStart = 14, .fogEnd = 60,
        .moonlight = {0.62f, 0.70f, 1.0f}, .moonIntensity = 0.75f,
        .lamp = {1.0f, 0.70f, 0.38f}, .lampIntensity = 1.6f, .lampRange = 10,
        .floor = {0.26f, 0.25f, 0.24f}, .floorAlt = {0.20f, 0.20f, 0.20f}, .wall = {0.35f, 0.35f, 0.38f},
        .wallTrim = {0.20f, 0.20f, 0.22f}, .ceiling = {0.3f, 0.3f, 0.3f},
        .wood = {0.45f, 0.31f, 0.20f}, .woodDark = {0.28f, 0.19f, 0.12f}, .metal = {0.55f, 0.56f, 0.58f},
        .metalDark = {0.18f, 0.19f, 0.21f}, .paint = {0.30f, 0.30f, 0.35f}, .paintAlt = {0.50f, 0.40f, 0.20f},
        .accent = {0.70f, 0.60f, 0.30f}, .fabric = {0.35f, 0.20f, 0.20f},
    };
    return p;
}

}  // namespace gw::content
