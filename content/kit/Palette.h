#pragma once

#include <array>
#include <string>

#include <glm/vec4.hpp>

#include "engine/core/Color.h"

namespace gw::content {

// The colours of one environment: dim and foggy, cold moonlight against warm
// lamp light, so every scene reads as the same haunted night.
struct Palette {
    std::string name;
    Color fog, ambient;
    float fogStart = 8, fogEnd = 45;
    Color moonlight;
    float moonIntensity = 0.5f;
    Color lamp;  // warm, for the flickering point lights
    static constexpr Color kColdLamp{0.62f, 0.78f, 1.0f};  // a dying fluorescent tube
    float lampIntensity = 1.4f;
    float lampRange = 9;
    Color floor, floorAlt, wall, wallTrim, ceiling;
    Color wood, woodDark, metal, metalDark, paint, paintAlt, accent, fabric;

    // A colour as a vertex tint, darkened or lightened by `k` (alpha kept).
    static glm::vec4 tone(const Color& c, float k = 1) { return {c.r * k, c.g * k, c.b * k, c.a}; }

    static const Palette& school();
    static const Palette& ship();
    static const Palette& station();
    // A neutral stage for showing the kit.
    static const Palette& stage();

    // Shared tones across environments.
    static constexpr std::array<Color, 8> kHumanSkin = {{
        {0.96f, 0.80f, 0.69f}, {0.90f, 0.72f, 0.58f}, {0.80f, 0.60f, 0.45f}, {0.68f, 0.49f, 0.34f},
        {0.55f, 0.38f, 0.26f}, {0.42f, 0.28f, 0.19f}, {0.32f, 0.21f, 0.14f}, {0.87f, 0.70f, 0.52f},
    }};
    // Sickly greens and bruised greys; two per zombie kind.
    static constexpr std::array<Color, 6> kZombieSkin = {{
        {0.55f, 0.66f, 0.45f}, {0.62f, 0.62f, 0.55f}, {0.46f, 0.58f, 0.40f},
        {0.58f, 0.55f, 0.62f}, {0.36f, 0.45f, 0.33f}, {0.44f, 0.40f, 0.38f},
    }};
    static constexpr Color kBlood{0.42f, 0.03f, 0.03f};
    static constexpr Color kEyeRed{1.0f, 0.12f, 0.05f};
    static constexpr Color kEyeYellow{1.0f, 0.85f, 0.2f};
    static constexpr Color kBrass{0.78f, 0.60f, 0.25f};
    static constexpr Color kHazardRed{0.70f, 0.08f, 0.06f};
    static constexpr Color kHazardYellow{0.92f, 0.74f, 0.10f};
};

}  // namespace gw::content
