/*
 * Models small explosive props and a cartridge case from simple shapes, coloured per vertex. Each
 * maker merges its shapes into one mesh under a fixed cache key, which is enough because the
 * shapes take no parameters, and the local prop helper wraps the mesh in a new tagged object. The
 * lights on the mine and the time bomb are separate children, since they need a glowing material
 * that the merged mesh cannot carry. Sizes are in metres, so small offsets decide which part shows
 * above another.
 */
#include "content/kit/ExplosiveLooks.h"

#include <cmath>

#include "content/kit/Materials.h"
#include "content/kit/MeshMerger.h"
#include "content/kit/Palette.h"
#include "content/kit/MeshPieces.h"
#include "content/kit/Primitives.h"
#include "engine/core/GameObject.h"

namespace gw::content {

namespace {

constexpr Color kOlive{0.28f, 0.32f, 0.20f}, kDarkMetal{0.16f, 0.17f, 0.18f}, kSteel{0.55f, 0.56f, 0.58f};

// The tag goes on the root and the mesh on a child, so code that looks for the tag finds the whole
// prop. Each call makes new objects, even when the mesh comes from the cache.
GameObject* prop(GameObject& parent, const char* name, const char* tag, const MeshPtr& mesh) {
    GameObject* root = MeshPieces::pivot(parent, name, {});
    root->tag = tag;
    MeshPieces::mesh(*root, "Mesh_Body", mesh, Materials::vertexColor());
    return root;
}

}  // namespace

// The origin is the middle of the body, unlike the mine and barrel, which stand on y = 0.
GameObject* ExplosiveLooks::grenade(GameObject& parent) {
    return prop(parent, "Grenade", "Untagged", MeshMerger::cached("Explosive.grenade", [] {
        MeshMerger m;
        m.add(Primitives::sphere(0.045f, 8, 6), {0, 0, 0}, Palette::tone(kOlive), {}, {1, 1.2f, 1});
        // The three bands sit at y = -0.025, 0 and 0.025. Their radius of 0.047 is just over the
        // body's 0.045, so even the middle one shows.
        for (int i = 0; i < 3; ++i) m.add(Primitives::cylinder(0.047f, 0.047f, 0.006f, 8), {0, -0.025f + 0.025f * float(i), 0}, Palette::tone(kOlive, 0.7f));
        m.add(Primitives::cylinder(0.018f, 0.018f, 0.025f, 8), {0, 0.058f, 0}, Palette::tone(kDarkMetal));
        m.add(Primitives::box({0.012f, 0.075f, 0.006f}), {0.02f, 0.03f, 0.0f}, Palette::tone(kSteel), {0, 0, -12});
        m.add(Primitives::cylinder(0.014f, 0.014f, 0.003f, 8), {-0.022f, 0.066f, 0}, Palette::tone(kSteel), {0, 0, 90});
        return m.build("Grenade");
    }));
}

GameObject* ExplosiveLooks::landMine(GameObject& parent) {
    GameObject* root = prop(parent, "LandMine", "LandMine_Exp", MeshMerger::cached("Explosive.landMine", [] {
        MeshMerger m;
        // The three discs are stacked without gaps: 0 to 0.06, 0.06 to 0.08 and 0.08 to 0.10. A
        // change to one height means moving those above it.
        m.add(Primitives::cylinder(0.2f, 0.17f, 0.06f, 12, Primitives::Shading::Flat), {0, 0.03f, 0}, Palette::tone(kOlive));
        m.add(Primitives::cylinder(0.12f, 0.11f, 0.02f, 12, Primitives::Shading::Flat), {0, 0.07f, 0}, Palette::tone(kOlive, 0.8f));
        m.add(Primitives::cylinder(0.035f, 0.03f, 0.02f, 8), {0, 0.09f, 0}, Palette::tone(kDarkMetal));
        for (int i = 0; i < 6; ++i) {
            const float a = glm::radians(60.f * float(i));
            // Six studs, 60 degrees apart on a circle of 0.16, each sunk 2 mm into the body so
            // that no gap shows beneath.
            m.add(Primitives::box({0.02f, 0.01f, 0.02f}), {0.16f * std::cos(a), 0.063f, 0.16f * std::sin(a)}, Palette::tone(kSteel));
        }
        return m.build("LandMine");
    }));
    MeshPieces::mesh(*root, "Mesh_LED", Primitives::sphere(0.012f, 6, 4), Materials::glow(Palette::kEyeRed), {0.07f, 0.085f, 0});
    return root;
}

GameObject* ExplosiveLooks::barrel(GameObject& parent) {
    return prop(parent, "Barrel", "Barrel_Exp", MeshMerger::cached("Explosive.barrel", [] {
        MeshMerger m;
        const Color red = Palette::kHazardRed, yellow = Palette::kHazardYellow;
        const float r = 0.3f, h = 0.9f;
        m.add(Primitives::cylinder(r, r, h, 14), {0, h * 0.5f, 0}, Palette::tone(red));
        // With h at 0.9 the hoops are at 0.03, 0.297, 0.603 and 0.87, which leaves the middle free
        // for the warning band from 0.37 to 0.53.
        for (float y : {0.03f, h * 0.33f, h * 0.67f, h - 0.03f})
            m.add(Primitives::cylinder(r + 0.012f, r + 0.012f, 0.03f, 14), {0, y, 0}, Palette::tone(kDarkMetal));
        // A yellow band with slanted black stripes, the universal "do not shoot near me".
        m.add(Primitives::cylinder(r + 0.006f, r + 0.006f, 0.16f, 14), {0, h * 0.5f, 0}, Palette::tone(yellow));
        for (int i = 0; i < 10; ++i) {
            const float a = 36.f * float(i);
            // Sine gives x and cosine gives z, so angle 0 is on the +Z side and the same angle as
            // yaw turns each stripe's flat face outwards. The radius puts the stripe just outside
            // the yellow band, which would otherwise hide it.
            const glm::vec3 at(std::sin(glm::radians(a)) * (r + 0.009f), h * 0.5f, std::cos(glm::radians(a)) * (r + 0.009f));
            m.add(Primitives::box({0.05f, 0.2f, 0.006f}), at, Palette::tone(kDarkMetal, 0.5f), {0, a, 35});
        }
        m.add(Primitives::cylinder(r - 0.03f, r - 0.03f, 0.01f, 14), {0, h + 0.005f, 0}, Palette::tone(red, 0.7f));
        m.add(Primitives::cylinder(0.04f, 0.04f, 0.03f, 8), {0.15f, h + 0.02f, 0}, Palette::tone(kDarkMetal));
        return m.build("Barrel");
    }));
}

// Built around its centre with the back plate towards -Z and the timer towards +Z, so the front
// faces along the object's forward axis.
GameObject* ExplosiveLooks::timeBomb(GameObject& parent) {
    GameObject* root = prop(parent, "TimeBomb", "TimeBomb", MeshMerger::cached("Explosive.timeBomb", [] {
        MeshMerger m;
        const glm::vec4 dynamite{0.72f, 0.16f, 0.10f, 1}, tape{0.15f, 0.15f, 0.15f, 1};
        m.add(Primitives::box({0.3f, 0.2f, 0.02f}), {0, 0, -0.045f}, Palette::tone(kDarkMetal));
        // Sticks 0.07 thick at a spacing of 0.08 leave gaps of 1 cm between them.
        for (int i = 0; i < 3; ++i) m.add(Primitives::cylinder(0.035f, 0.035f, 0.26f, 8), {-0.08f + 0.08f * float(i), 0, 0}, dynamite, {0, 0, 0});
        for (float y : {-0.08f, 0.08f}) m.add(Primitives::box({0.26f, 0.02f, 0.08f}), {0, y, -0.005f}, tape);
        m.add(Primitives::box({0.14f, 0.08f, 0.04f}), {0, 0, 0.045f}, Palette::tone(kDarkMetal));
        // The display reaches 0.068, 3 mm beyond the timer box's front at 0.065, so it is not
        // buried in the box.
        m.add(Primitives::box({0.1f, 0.04f, 0.004f}), {0, 0.005f, 0.066f}, glm::vec4(0.05f, 0.08f, 0.05f, 1));
        for (int i = 0; i < 3; ++i)
            m.add(Primitives::cylinder(0.004f, 0.004f, 0.12f, 4), {0.07f - 0.02f * float(i), 0.07f, 0.04f},
                  i == 0 ? glm::vec4(0.8f, 0.1f, 0.1f, 1) : glm::vec4(0.1f, 0.3f, 0.8f, 1), {0, 0, 50.f + 10.f * float(i)});
        return m.build("TimeBomb");
    }));
    // Placed at the front of the timer box, above the display, so that half of the small sphere or
    // more stands clear.
    MeshPieces::mesh(*root, "Mesh_LED", Primitives::sphere(0.01f, 6, 4), Materials::glow(Palette::kEyeRed), {0.055f, 0.03f, 0.068f});
    return root;
}

GameObject* ExplosiveLooks::shell(GameObject& parent) {
    return prop(parent, "Shell", "Untagged", MeshMerger::cached("Explosive.shell", [] {
        MeshMerger m;
        // Turned 90 degrees about X to lie along Z. The slightly wider, darker rim is at the -Z
        // end, so the case's mouth faces +Z.
        m.add(Primitives::cylinder(0.0065f, 0.0065f, 0.028f, 6), {0, 0, 0}, Palette::kBrass.vec(), {90, 0, 0});
        m.add(Primitives::cylinder(0.007f, 0.007f, 0.003f, 6), {0, 0, -0.0145f}, Palette::tone(Palette::kBrass, 0.7f), {90, 0, 0});
        return m.build("Shell");
    }));
}

}  // namespace gw::content
