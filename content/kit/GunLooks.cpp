/*
 * Turns a table of gun descriptions into coloured meshes and into objects ready to be held. The
 * table is filled once, on first use, and its rows are then read by index. For a row, a small
 * frame of receiver measurements is worked out first, and the mesh parts, the muzzle point and the
 * hand and shell pivots are placed from it, so they stay lined up. The parts are merged into one
 * vertex-coloured mesh, cached under the gun's name, and building a gun hangs that shared mesh and
 * its pivots under a root.
 */
#include "content/kit/GunLooks.h"

#include <algorithm>

#include "content/kit/LookTable.h"
#include "content/kit/Materials.h"
#include "content/kit/Palette.h"
#include "content/kit/MeshMerger.h"
#include "content/kit/MeshPieces.h"
#include "content/kit/Primitives.h"
#include "engine/core/GameObject.h"

namespace gw::content {

namespace {

using C = GunLook::Class;
using M = GunLook::Mag;
using S = GunLook::Stock;
using V = GunLook::Sight;

// Accessory flags and colours keep their GunLook defaults here; makeAll overrides them on the row
// it has just pushed.
GunLook gun(const char* name, C type, float length, float height, float barrel, float radius, M mag, S stock, V sight) {
    GunLook g;
    g.name = name;
    g.type = type;
    g.receiverLength = length;
    g.receiverHeight = height;
    g.barrelLength = barrel;
    g.barrelRadius = radius;
    g.mag = mag;
    g.stock = stock;
    g.sight = sight;
    return g;
}

// Row order is the index that at(), mesh() and build() take, so inserting or moving a row changes
// which gun an index means. Names must stay unique, because mesh() caches by name.
std::vector<GunLook> makeAll() {
    const Color tan{0.55f, 0.46f, 0.32f}, olive{0.28f, 0.31f, 0.20f}, grey{0.30f, 0.31f, 0.33f};
    const Color steel{0.55f, 0.56f, 0.58f}, walnut{0.42f, 0.24f, 0.12f}, redWood{0.50f, 0.22f, 0.12f};
    std::vector<GunLook> v;
    v.push_back(gun("Warden 9", C::Pistol, 0.18f, 0.045f, 0.03f, 0.007f, M::None, S::None, V::Iron));
    v.push_back(gun("Nightjar .45", C::Pistol, 0.21f, 0.052f, 0.04f, 0.009f, M::None, S::None, V::Iron));
    // back() is the row pushed just above, so an override line has to stay directly below its own
    // push_back.
    v.back().body = tan;
    v.push_back(gun("Revenant Revolver", C::Pistol, 0.12f, 0.042f, 0.14f, 0.009f, M::Revolver, S::None, V::Iron));
    v.back().body = steel, v.back().metal = steel, v.back().trim = walnut;
    v.push_back(gun("Hush Pistol", C::Pistol, 0.19f, 0.046f, 0.03f, 0.007f, M::None, S::None, V::RedDot));
    v.back().suppressor = true, v.back().body = grey;
    v.push_back(gun("Gravel SMG", C::SMG, 0.26f, 0.06f, 0.12f, 0.009f, M::Box, S::Wire, V::Iron));
    v.back().handguard = true;
    v.push_back(gun("Wasp PDW", C::SMG, 0.24f, 0.065f, 0.08f, 0.009f, M::Box, S::Fixed, V::RedDot));
    v.back().foregrip = true, v.back().body = olive;
    v.push_back(gun("Tallow MP", C::SMG, 0.28f, 0.058f, 0.1f, 0.009f, M::Curved, S::Skeleton, V::Iron));
    v.back().suppressor = true;
    v.push_back(gun("Moth Machine Pistol", C::SMG, 0.2f, 0.055f, 0.06f, 0.008f, M::Box, S::None, V::Iron));
    v.back().foregrip = true, v.back().body = grey;
    v.push_back(gun("Lantern AR", C::Rifle, 0.36f, 0.07f, 0.3f, 0.01f, M::Box, S::Fixed, V::Iron));
    v.back().handguard = true, v.back().carryHandle = true;
    v.push_back(gun("Ironbark Carbine", C::Rifle, 0.34f, 0.068f, 0.24f, 0.01f, M::Box, S::Skeleton, V::RedDot));
    v.back().foregrip = true, v.back().body = tan;
    v.push_back(gun("Marrow AK", C::Rifle, 0.38f, 0.07f, 0.3f, 0.01f, M::Curved, S::Wooden, V::Iron));
    v.back().handguard = true, v.back().trim = redWood;
    v.push_back(gun("Bastion Battle Rifle", C::Rifle, 0.42f, 0.075f, 0.34f, 0.011f, M::Box, S::Fixed, V::Scope));
    v.back().bipod = true, v.back().body = olive;
    v.push_back(gun("Coffin Pump", C::Shotgun, 0.3f, 0.07f, 0.45f, 0.013f, M::Tube, S::Wooden, V::Iron));
    v.back().pump = true, v.back().trim = walnut;
    v.push_back(gun("Churchyard Double", C::Shotgun, 0.22f, 0.065f, 0.5f, 0.013f, M::None, S::Wooden, V::Iron));
    v.back().doubleBarrel = true, v.back().body = walnut, v.back().trim = walnut;
    v.push_back(gun("Ossuary Auto", C::Shotgun, 0.34f, 0.075f, 0.4f, 0.014f, M::Box, S::Fixed, V::RedDot));
    v.back().handguard = true;
    v.push_back(gun("Mallet Drum Shotgun", C::Shotgun, 0.32f, 0.08f, 0.34f, 0.015f, M::Drum, S::Skeleton, V::Iron));
    v.back().foregrip = true, v.back().body = grey;
    v.push_back(gun("Longnight", C::Sniper, 0.4f, 0.07f, 0.55f, 0.011f, M::Box, S::Wooden, V::Scope));
    v.back().trim = walnut;
    v.push_back(gun("Crow Bolt", C::Sniper, 0.38f, 0.068f, 0.5f, 0.011f, M::None, S::Fixed, V::LongScope));
    v.back().bipod = true, v.back().suppressor = true, v.back().body = olive;
    v.push_back(gun("Vigil .50", C::Sniper, 0.46f, 0.085f, 0.7f, 0.017f, M::Box, S::Skeleton, V::LongScope));
    v.back().bipod = true;
    v.push_back(gun("Tombstone DMR", C::Sniper, 0.42f, 0.072f, 0.45f, 0.012f, M::Curved, S::Fixed, V::Scope));
    v.back().handguard = true, v.back().foregrip = true, v.back().body = tan;
    return v;
}

// The receiver box in the gun's space: width, height, its rear and front ends on Z, and the height
// of the barrel's axis.
struct Frame {
    float w, h, back, front, barrelY;
};

Frame frameOf(const GunLook& g) {
    const float w = g.type == C::Pistol ? 0.032f : 0.042f;
    return {w, g.receiverHeight, -0.35f * g.receiverLength, 0.65f * g.receiverLength, g.receiverHeight * 0.68f};
}

const glm::vec3 kAlongZ{90, 0, 0};  // turns a Y-axis cylinder to point forward

void addStock(MeshMerger& m, const GunLook& g, const Frame& f) {
    switch (g.stock) {
        case S::None: return;
        case S::Fixed:
            m.add(Primitives::box({f.w * 0.9f, f.h * 1.1f, 0.22f}), {0, f.h * 0.45f, f.back - 0.11f}, Palette::tone(g.body));
            // The plate spans back - 0.2175 to back - 0.2425, biting 0.0025 into the stock so that
            // no gap shows.
            m.add(Primitives::box({f.w, f.h * 1.5f, 0.025f}), {0, f.h * 0.3f, f.back - 0.23f}, Palette::tone(g.metal));
            return;
        case S::Wooden:
            // The negative pitch lowers the rear end. Being 0.3 long but centred at back - 0.14,
            // the wood also runs about 0.01 into the receiver, which hides the tilted joint.
            m.add(Primitives::box({f.w * 0.95f, f.h * 1.2f, 0.3f}), {0, f.h * 0.2f, f.back - 0.14f}, Palette::tone(g.trim), {-6, 0, 0});
            m.add(Primitives::box({f.w, f.h * 1.6f, 0.02f}), {0, 0.f, f.back - 0.29f}, Palette::tone({0.1f, 0.08f, 0.07f}), {-6, 0, 0});
            return;
        case S::Skeleton:
            m.add(Primitives::box({0.012f, 0.012f, 0.22f}), {0, f.h * 0.85f, f.back - 0.11f}, Palette::tone(g.body));
            // Slopes down towards the butt while the upper strut stays level, leaving an open
            // wedge between them.
            m.add(Primitives::box({0.012f, 0.012f, 0.22f}), {0, f.h * 0.05f, f.back - 0.11f}, Palette::tone(g.body), {-8, 0, 0});
            m.add(Primitives::box({f.w, f.h * 1.4f, 0.03f}), {0, f.h * 0.35f, f.back - 0.22f}, Palette::tone(g.body));
            return;
        case S::Wire:
            for (float x : {-0.012f, 0.012f}) m.add(Primitives::box({0.006f, 0.006f, 0.2f}), {x, f.h * 0.6f, f.back - 0.1f}, Palette::tone(g.metal));
            m.add(Primitives::box({0.03f, f.h * 1.2f, 0.008f}), {0, f.h * 0.4f, f.back - 0.2f}, Palette::tone(g.metal));
            return;
    }
}

void addMagazine(MeshMerger& m, const GunLook& g, const Frame& f) {
    // A stockless SMG, such as the Moth Machine Pistol, feeds through the grip, so its magazine
    // sits at the grip's Z. Otherwise it goes 35% of the way to the front: 0.082 on the Lantern
    // AR.
    const float z = g.type == C::SMG && g.stock == S::None ? -0.01f : f.front * 0.35f;
    switch (g.mag) {
        case M::None: return;
        case M::Box: {
            const float len = g.type == C::SMG ? 0.16f : 0.12f;
            // Before the tilt the top ends at y = 0.01, just inside the receiver, whatever the
            // length. The tilt swings the lower end forward.
            m.add(Primitives::box({f.w * 0.6f, len, 0.04f}), {0, -len * 0.5f + 0.01f, z}, Palette::tone(g.metal, 0.6f), {-8, 0, 0});
            return;
        }
        case M::Curved:
            // Three overlapping segments fake the curve: they step down by 0.05 while being 0.06
            // tall, move forward by 0, 0.018 and 0.072, and tilt by 10, 24 and 38 degrees.
            for (int i = 0; i < 3; ++i)
                m.add(Primitives::box({f.w * 0.6f, 0.06f, 0.042f}), {0, -0.02f - 0.05f * float(i), z + 0.018f * float(i * i)},
                      Palette::tone(g.metal, 0.6f), {-10.f - 14.f * float(i), 0, 0});
            return;
        case M::Drum:
            // Rolled 90 degrees so the drum's axis runs across the gun. Its top reaches y = 0.01,
            // inside the receiver.
            m.add(Primitives::cylinder(0.07f, 0.07f, 0.07f, 10), {0, -0.06f, z}, Palette::tone(g.metal, 0.6f), {0, 0, 90});
            return;
        case M::Tube:
            // The tube lies 2.2 barrel radii below the barrel's axis. The two radii add up to 1.9,
            // so a gap of 0.3 radii stays visible between them.
            m.add(Primitives::cylinder(g.barrelRadius * 0.9f, g.barrelRadius * 0.9f, g.barrelLength * 0.8f, 8),
                  {0, f.barrelY - g.barrelRadius * 2.2f, f.front + g.barrelLength * 0.4f}, Palette::tone(g.metal), kAlongZ);
            return;
        case M::Revolver:
            // The fat cylinder is the whole silhouette of a revolver: dark and proud of the frame.
            m.add(Primitives::cylinder(0.034f, 0.034f, 0.06f, 8, Primitives::Shading::Flat), {0, f.barrelY - 0.01f, f.front - 0.012f},
                  Palette::tone(g.metal, 0.45f), kAlongZ);
            m.add(Primitives::box({0.01f, 0.025f, 0.02f}), {0, f.h + 0.008f, f.back + 0.01f}, Palette::tone(g.metal, 0.5f), {-30, 0, 0});
            return;
    }
}

void addSight(MeshMerger& m, const GunLook& g, const Frame& f) {
    const float top = f.h;
    switch (g.sight) {
        case V::Iron:
            // Front and rear sights both stand on the receiver's top height, which keeps the sight
            // line level.
            m.add(Primitives::box({0.006f, 0.014f, 0.008f}), {0, top + 0.007f, f.front + g.barrelLength * 0.9f - 0.01f}, Palette::tone(g.metal));
            m.add(Primitives::box({0.016f, 0.012f, 0.008f}), {0, top + 0.006f, f.back + 0.015f}, Palette::tone(g.metal));
            return;
        case V::RedDot:
            m.add(Primitives::box({0.03f, 0.034f, 0.045f}), {0, top + 0.017f, (f.back + f.front) * 0.5f}, Palette::tone({0.1f, 0.1f, 0.1f}));
            // The housing's rear face is 0.0225 behind its centre, so the dot at 0.0235 floats
            // 0.001 clear of it and does not flicker against it.
            m.add(Primitives::quad({0.02f, 0.018f}), {0, top + 0.022f, (f.back + f.front) * 0.5f - 0.0235f}, glm::vec4(0.8f, 0.1f, 0.1f, 1));
            return;
        case V::Scope:
        case V::LongScope: {
            const float len = g.sight == V::Scope ? 0.2f : 0.3f, r = g.sight == V::Scope ? 0.018f : 0.022f;
            // Leaves 0.02 between the tube's underside and the receiver. The mounts below are
            // 0.022 tall, so they reach slightly into the tube.
            const float z = (f.back + f.front) * 0.5f, y = top + r + 0.02f;
            m.add(Primitives::cylinder(r, r, len, 10), {0, y, z}, Palette::tone({0.08f, 0.08f, 0.09f}), kAlongZ);
            m.add(Primitives::cylinder(r * 1.35f, r, 0.05f, 10), {0, y, z + len * 0.5f}, Palette::tone({0.08f, 0.08f, 0.09f}), kAlongZ);
            // Pitched the opposite way from the front bell, so the two end pieces mirror each
            // other.
            m.add(Primitives::cylinder(r * 1.2f, r, 0.04f, 10), {0, y, z - len * 0.5f}, Palette::tone({0.08f, 0.08f, 0.09f}), {-90, 0, 0});
            for (float dz : {-0.06f, 0.06f}) m.add(Primitives::box({0.012f, 0.022f, 0.015f}), {0, top + 0.011f, z + dz}, Palette::tone(g.metal));
            return;
        }
    }
}

// Builds in the gun's space, with the receiver's underside at y = 0. Colour is baked into the
// vertices through Palette::tone, which is what lets one material draw the whole gun.
MeshPtr makeMesh(const GunLook& g) {
    const Frame f = frameOf(g);
    const float mid = (f.back + f.front) * 0.5f, L = f.front - f.back;
    MeshMerger m;
    m.add(Primitives::box({f.w, f.h, L}), {0, f.h * 0.5f, mid}, Palette::tone(g.body));
    // The slide is 4% wider and 1% longer than the receiver, so its faces stand proud instead of
    // coinciding. A revolver has no slide.
    if (g.type == C::Pistol && g.mag != M::Revolver)
        m.add(Primitives::box({f.w * 1.04f, f.h * 0.45f, L * 1.01f}), {0, f.h * 0.8f, mid}, Palette::tone(g.metal));
    m.add(Primitives::box({f.w * 0.85f, 0.11f, 0.04f}), {0, -0.04f, -0.012f}, Palette::tone(g.stock == S::Wooden ? g.trim : g.body), {15, 0, 0});
    m.add(Primitives::box({0.008f, 0.012f, 0.045f}), {0, -0.018f, 0.035f}, Palette::tone(g.metal));
    // Cylinders are placed by their centre, so the barrel runs from f.front to f.front +
    // barrelLength; muzzle() relies on that end point.
    const float barrelZ = f.front + g.barrelLength * 0.5f;
    // The barrels sit 1.05 radii either side of the middle, leaving a thin gap. muzzle() stays at
    // x = 0, between them.
    if (g.doubleBarrel) {
        for (float x : {-1.f, 1.f})
            m.add(Primitives::cylinder(g.barrelRadius, g.barrelRadius, g.barrelLength, 8), {x * g.barrelRadius * 1.05f, f.barrelY, barrelZ},
                  Palette::tone(g.metal), kAlongZ);
    } else {
        m.add(Primitives::cylinder(g.barrelRadius, g.barrelRadius, g.barrelLength, 8), {0, f.barrelY, barrelZ}, Palette::tone(g.metal), kAlongZ);
    }
    if (g.handguard)
        m.add(Primitives::box({f.w * 1.1f, f.h * 0.8f, g.barrelLength * 0.6f}), {0, f.barrelY - 0.006f, f.front + g.barrelLength * 0.3f},
              Palette::tone(g.stock == S::Wooden ? g.trim : g.body));
    if (g.suppressor) {
        // At least 0.016 thick, so thin barrels still get a visible can: a radius of 0.007 would
        // give 0.0154. The 0.14 length on the next line is repeated in muzzle() and must match it.
        const float sr = std::max(g.barrelRadius * 2.2f, 0.016f);
        m.add(Primitives::cylinder(sr, sr, 0.14f, 10), {0, f.barrelY, f.front + g.barrelLength + 0.07f}, Palette::tone({0.1f, 0.1f, 0.11f}), kAlongZ);
    }
    // Same Z as the "LeftHandGrip" pivot in build(); move them together or the hand misses the
    // grip.
    if (g.foregrip) m.add(Primitives::box({0.024f, 0.075f, 0.03f}), {0, -0.03f, f.front + g.barrelLength * 0.3f}, Palette::tone(g.body, 0.8f));
    if (g.pump)
        m.add(Primitives::box({f.w * 1.25f, 0.035f, 0.11f}), {0, f.barrelY - g.barrelRadius * 2.4f, f.front + g.barrelLength * 0.35f},
              Palette::tone(g.trim));
    if (g.carryHandle) m.add(Primitives::box({0.012f, 0.03f, L * 0.5f}), {0, f.h + 0.015f, mid}, Palette::tone(g.body));
    // The pitch swings the feet forward and the roll, signed by side, spreads them apart.
    if (g.bipod)
        for (float side : {-1.f, 1.f})
            m.add(Primitives::box({0.008f, 0.15f, 0.008f}), {side * 0.02f, f.barrelY - 0.07f, f.front + g.barrelLength * 0.7f},
                  Palette::tone(g.metal), {-25, 0, side * 12});
    addMagazine(m, g, f);
    addStock(m, g, f);
    addSight(m, g, f);
    return m.build(g.name);
}

}  // namespace

const std::vector<GunLook>& GunLooks::all() {
    // Built on the first call and never changed afterwards, so references handed out by at() stay
    // valid.
    static const std::vector<GunLook> looks = makeAll();
    return looks;
}

const GunLook& GunLooks::at(int index) { return LookTable::at(all(), index, "gun"); }

const char* GunLooks::className(GunLook::Class c) {
    switch (c) {
        case C::Pistol: return "Pistol";
        case C::SMG: return "SMG";
        case C::Rifle: return "Rifle";
        case C::Shotgun: return "Shotgun";
        case C::Sniper: return "Sniper";
    }
    // Reached only by a value outside the enum.
    return "Pistol";
}

// For the Hush Pistol: front 0.1235, barrel 0.03 and suppressor 0.14 put the muzzle at z = 0.2935.
glm::vec3 GunLooks::muzzle(const GunLook& g) {
    const Frame f = frameOf(g);
    return {0, f.barrelY, f.front + g.barrelLength + (g.suppressor ? 0.14f : 0.f)};
}

MeshPtr GunLooks::mesh(int index) {
    const GunLook& g = at(index);
    // The lambda's reference to g points into the static table, so it outlives this call.
    return MeshMerger::cached("Gun." + g.name, [&g] { return makeMesh(g); });
}

GameObject* GunLooks::build(GameObject& parent, int index) {
    const GunLook& g = at(index);
    const Frame f = frameOf(g);
    GameObject* root = MeshPieces::pivot(parent, g.name, {});
    MeshPieces::mesh(*root, "Mesh_Gun", mesh(index), Materials::vertexColor());
    // The local variable hides the static method of the same name, hence the qualified call.
    GameObject* muzzle = MeshPieces::pivot(*root, "Muzzle", GunLooks::muzzle(g));
    GameObject* flash = MeshPieces::pivot(*muzzle, "MuzzleFlash", {0, 0, 0.04f});
    const float s = g.type == C::Pistol ? 0.08f : 0.13f;
    // Three strips 60 degrees apart close the star, since one turned by 180 would lie on the first
    // again.
    for (float roll : {0.f, 60.f, 120.f})
        MeshPieces::mesh(*flash, "Mesh_Flash", Primitives::quad({s * 0.45f, s * 1.6f}), Materials::flash(), {0, 0, s * 0.5f}, {90, 0, roll});
    MeshPieces::mesh(*flash, "Mesh_FlashFront", Primitives::quad({s, s}), Materials::flash(), {0, 0, 0.01f}, {0, 0, 45});
    flash->SetActive(false);
    // Its right axis points left, so the shell's push (minus right) throws it out to the right.
    MeshPieces::pivot(*root, "ShellPos", {f.w * 0.5f + 0.005f, f.h * 0.75f, (f.back + f.front) * 0.5f + 0.02f}, {0, 180, 0});
    const bool oneHanded = g.type == C::Pistol;
    // A pistol's left hand closes on the left side of the grip; otherwise it supports the gun 30%
    // along the barrel, which also falls within the pump's length.
    MeshPieces::pivot(*root, "LeftHandGrip", oneHanded ? glm::vec3(-0.025f, -0.04f, -0.01f) : glm::vec3(0, -0.03f, f.front + g.barrelLength * 0.3f));
    return root;
}

}  // namespace gw::content
