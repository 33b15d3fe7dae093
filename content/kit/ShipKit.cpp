/*
 * Models ship's gear from boxes, cylinders and a few rounded shapes, and sets it out on a railed
 * deck. Meshes are merged under string keys, and the ones that take a parameter write it into the
 * key. The placing methods pass them to `ArenaBuilder`, large pieces as walls and crates as props.
 * `buildArena` validates the layout first, then works inwards from the deck's edges with fixed
 * offsets that rely on the sizes of the meshes here, so a change to a mesh can call for a change
 * there.
 */
#include "content/kit/ShipKit.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "content/kit/ArenaWalls.h"
#include "content/kit/MeshMerger.h"
#include "content/kit/Primitives.h"
#include "engine/core/GameObject.h"

namespace gw::content {

MeshPtr ShipKit::containerMesh(int colour) {
    // Clamped before the key is made, so -1 uses the entry of 0 and 9 that of 2, and out-of-range
    // colours add no entries of their own.
    colour = std::clamp(colour, 0, 2);
    return MeshMerger::cached("Ship.container " + std::to_string(colour), [colour] {
        const Palette& p = palette();
        const Color body = colour == 0 ? p.paint : colour == 1 ? p.paintAlt : Color{0.35f, 0.40f, 0.30f};
        MeshMerger m;
        m.add(Primitives::box({6.f, 2.6f, 2.4f}), {0, 1.3f, 0}, Palette::tone(body));
        // Corrugated sides: ribs stand proud of both long faces.
        for (int i = 0; i < 14; ++i) {
            // Fourteen ribs run from -2.8 to 2.79, inside the 6 m body. Centred at 1.215 and 0.03
            // deep, they start exactly on the long face at 1.2.
            const float x = -2.8f + 0.43f * float(i);
            for (float z : {-1.215f, 1.215f}) m.add(Primitives::box({0.18f, 2.4f, 0.03f}), {x, 1.3f, z}, Palette::tone(body, 0.85f));
        }
        for (float y : {0.05f, 2.55f})
            for (float z : {-1.2f, 1.2f}) m.add(Primitives::box({6.02f, 0.1f, 0.1f}), {0, y, z}, Palette::tone(body, 0.6f));
        // Four upright bars at z = -0.8, -0.3, 0.3 and 0.8 mark the +X end as the one with the
        // doors.
        for (float z : {-0.55f, 0.55f})
            for (float dz : {-0.25f, 0.25f}) m.add(Primitives::box({0.04f, 2.3f, 0.05f}), {3.01f, 1.3f, z + dz}, Palette::tone(p.metal));
        return m.build("Container");
    });
}

MeshPtr ShipKit::craneMesh() {
    return MeshMerger::cached("Ship.craneMesh", [] {
        const Palette& p = palette();
        MeshMerger m;
        m.add(Primitives::cylinder(0.8f, 0.6f, 4.f, 10), {0, 2.f, 0}, Palette::tone(p.accent));
        m.add(Primitives::box({2.f, 1.6f, 2.2f}), {0, 4.8f, 0}, Palette::tone(p.accent));
        m.add(Primitives::box({1.2f, 0.6f, 0.05f}), {0, 5.1f, 1.11f}, glm::vec4(0.9f, 0.8f, 0.5f, 1));
        // The pitched boom ends near z = 3.6 + 4.5 * cos(28°), about 7.6, which is where the cable
        // and hook below are placed. Changing its length or angle means moving them too.
        m.add(Primitives::box({0.4f, 0.4f, 9.f}), {0, 7.2f, 3.6f}, Palette::tone(p.accent), {-28, 0, 0});
        m.add(Primitives::cylinder(0.02f, 0.02f, 5.f, 4), {0, 6.3f, 7.6f}, Palette::tone(p.metalDark));
        m.add(Primitives::box({0.3f, 0.4f, 0.2f}), {0, 3.7f, 7.6f}, Palette::tone(p.metalDark));
        return m.build("Crane");
    });
}

MeshPtr ShipKit::railingMesh(float length) {
    // The key keeps two decimals, so lengths that print alike, such as 7.5 and 7.501, share an
    // entry.
    return MeshMerger::cached(fmt::format("Ship.railing {:.2f}", length), [length] {
        const Palette& p = palette();
        MeshMerger m;
        // About one post per metre, with both ends covered: 8.4 gives 9 posts, 1.05 apart. The
        // minimum of two also keeps `posts - 1` from being zero in the division below.
        const int posts = std::max(2, int(std::round(length)) + 1);
        for (int i = 0; i < posts; ++i)
            m.add(Primitives::box({0.05f, 1.1f, 0.05f}), {-length * 0.5f + length * float(i) / float(posts - 1), 0.55f, 0}, Palette::tone(p.metal));
        for (float y : {0.5f, 1.08f}) m.add(Primitives::box({length, 0.05f, 0.06f}), {0, y, 0}, Palette::tone(p.metal));
        m.add(Primitives::box({length, 0.15f, 0.1f}), {0, 0.075f, 0}, Palette::tone(p.wallTrim));
        return m.build("Railing");
    });
}

MeshPtr ShipKit::lifeboatMesh() {
    return MeshMerger::cached("Ship.lifeboatMesh", [] {
        const Palette& p = palette();
        MeshMerger m;
        // A capsule stands along Y, so the quarter turn about Z lays the hull along X.
        m.add(Primitives::capsule(0.8f, 5.f, 10, 3), {0, 1.6f, 0}, Palette::tone(p.fabric), {0, 0, 90}, {1, 0.8f, 1});
        m.add(Primitives::roundedBox({3.6f, 0.6f, 1.4f}, 0.25f, 1), {0, 2.3f, 0}, glm::vec4(0.85f, 0.85f, 0.8f, 1));
        for (float x : {-1.8f, 1.8f}) {
            m.add(Primitives::box({0.15f, 3.2f, 0.15f}), {x, 1.6f, -1.2f}, Palette::tone(p.metal));
            // The arm spans z from -1.25 to 0.05, from the post behind the hull to just past its
            // centre line, where the rope hangs from the arm at 3.15 down into the cover.
            m.add(Primitives::box({0.15f, 0.15f, 1.3f}), {x, 3.15f, -0.6f}, Palette::tone(p.metal));
            m.add(Primitives::cylinder(0.015f, 0.015f, 0.7f, 4), {x, 2.8f, 0}, Palette::tone(p.metalDark));
        }
        return m.build("Lifeboat");
    });
}

MeshPtr ShipKit::crateMesh() {
    return MeshMerger::cached("Ship.crateMesh", [] {
        const Palette& p = palette();
        MeshMerger m;
        // The cube rests on y = 0 and is 1 m high; `buildArena` lifts a second crate by that
        // amount to stack it.
        m.add(Primitives::box({1.f, 1.f, 1.f}), {0, 0.5f, 0}, Palette::tone(p.wood));
        for (float y : {0.04f, 0.96f})
            for (float z : {-0.49f, 0.49f}) m.add(Primitives::box({1.02f, 0.08f, 0.04f}), {0, y, z}, Palette::tone(p.woodDark));
        // Turned by 45 degrees, a brace 1.3 long reaches about 0.49 from the centre, so its
        // corners stay within the crate's face.
        for (float z : {-0.49f, 0.49f}) m.add(Primitives::box({0.08f, 1.3f, 0.04f}), {0, 0.5f, z}, Palette::tone(p.woodDark), {0, 0, 45});
        return m.build("Crate");
    });
}

MeshPtr ShipKit::bollardMesh() {
    return MeshMerger::cached("Ship.bollardMesh", [] {
        const Palette& p = palette();
        MeshMerger m;
        m.add(Primitives::box({0.9f, 0.08f, 0.4f}), {0, 0.04f, 0}, Palette::tone(p.metalDark));
        for (float x : {-0.25f, 0.25f}) {
            m.add(Primitives::cylinder(0.12f, 0.12f, 0.45f, 8), {x, 0.3f, 0}, Palette::tone(p.metalDark));
            m.add(Primitives::cylinder(0.16f, 0.16f, 0.05f, 8), {x, 0.53f, 0}, Palette::tone(p.metalDark));
        }
        return m.build("Bollard");
    });
}

MeshPtr ShipKit::lampMesh() {
    return MeshMerger::cached("Ship.lampMesh", [] {
        const Palette& p = palette();
        MeshMerger m;
        m.add(Primitives::cylinder(0.06f, 0.05f, 2.1f, 6), {0, 1.05f, 0}, Palette::tone(p.metal));
        m.add(Primitives::cylinder(0.15f, 0.15f, 0.05f, 8), {0, 2.45f, 0}, Palette::tone(p.metalDark));
        // Steps of 1.5708 radians are quarter turns, putting the bars on a circle of 0.12 beneath
        // the wider cap. They span 2.12 to 2.42, and the 2.3 offset that `buildArena` passes to
        // `ArenaBuilder::lamp` falls between them.
        for (int i = 0; i < 4; ++i)
            m.add(Primitives::box({0.02f, 0.3f, 0.02f}), {0.12f * std::cos(1.5708f * float(i)), 2.27f, 0.12f * std::sin(1.5708f * float(i))},
                  Palette::tone(p.metalDark));
        return m.build("DeckLamp");
    });
}

MeshPtr ShipKit::deckhouseMesh() {
    return MeshMerger::cached("Ship.deckhouseMesh", [] {
        const Palette& p = palette();
        const Color white{0.78f, 0.78f, 0.74f};
        MeshMerger m;
        m.add(Primitives::box({7.f, 3.f, 4.5f}), {0, 1.5f, 0}, Palette::tone(white));
        m.add(Primitives::box({7.3f, 0.2f, 4.8f}), {0, 3.1f, 0}, Palette::tone(p.wallTrim));
        m.add(Primitives::box({1.0f, 2.1f, 0.06f}), {1.8f, 1.05f, 2.26f}, Palette::tone(p.metalDark));
        // Portholes: dark glass, one still lit from inside.
        for (int i = 0; i < 4; ++i)
            for (float z : {-2.26f, 2.26f}) {
                // The fourth porthole would sit at x = 1.6, over the door, which covers 1.3 to 2.3
                // on the +Z side.
                if (z > 0 && i == 3) continue;
                const glm::vec4 glass = i == 1 ? glm::vec4(1.0f, 0.7f, 0.3f, 1) : glm::vec4(0.12f, 0.16f, 0.22f, 1);
                // Cylinders stand along Y, so the turn about X makes the disc face out of the
                // wall. The wider metal ring is set slightly further in, which leaves the glass in
                // front and the ring as a rim.
                m.add(Primitives::cylinder(0.22f, 0.22f, 0.06f, 10), {-2.6f + 1.4f * float(i), 1.9f, z}, glass, {90, 0, 0});
                m.add(Primitives::cylinder(0.27f, 0.27f, 0.04f, 10), {-2.6f + 1.4f * float(i), 1.9f, z * 0.995f}, Palette::tone(p.metal),
                      {90, 0, 0});
            }
        // The roof slab ends at 3.2. Both the funnel (4.4 - 1.2) and the mast (4.0 - 0.8) start at
        // that height, so they must move with it.
        m.add(Primitives::cylinder(0.7f, 0.6f, 2.4f, 10), {-1.5f, 4.4f, -0.5f}, Palette::tone(p.paint));
        m.add(Primitives::cylinder(0.72f, 0.72f, 0.35f, 10), {-1.5f, 5.45f, -0.5f}, Palette::tone(p.metalDark));
        m.add(Primitives::box({0.06f, 1.6f, 0.06f}), {2.5f, 4.0f, 1.f}, Palette::tone(p.metal));
        m.add(Primitives::box({0.9f, 0.05f, 0.05f}), {2.5f, 4.7f, 1.f}, Palette::tone(p.metal));
        return m.build("Deckhouse");
    });
}

GameObject* ShipKit::container(GameObject& parent, const glm::vec3& at, float yaw, int colour) {
    return ArenaBuilder::wall(parent, "Container", containerMesh(colour), at, yaw);
}
GameObject* ShipKit::crane(GameObject& parent, const glm::vec3& at, float yaw) { return ArenaBuilder::wall(parent, "Crane", craneMesh(), at, yaw); }
GameObject* ShipKit::lifeboat(GameObject& parent, const glm::vec3& at, float yaw) {
    return ArenaBuilder::wall(parent, "Lifeboat", lifeboatMesh(), at, yaw);
}
GameObject* ShipKit::crate(GameObject& parent, const glm::vec3& at, float yaw) { return ArenaBuilder::prop(parent, "Crate", crateMesh(), at, yaw); }
GameObject* ShipKit::deckhouse(GameObject& parent, const glm::vec3& at, float yaw) {
    return ArenaBuilder::wall(parent, "Deckhouse", deckhouseMesh(), at, yaw);
}

GameObject* ShipKit::buildArena(GameObject& parent, const ArenaLayout& asked) {
    const ArenaLayout layout = ArenaBuilder::validated(asked);
    const Palette& p = palette();
    GameObject* arena = ArenaBuilder::root(parent, "ShipArena");
    ArenaBuilder::basics(*arena, layout, p, 2.0f);
    ArenaBuilder::Scatter s(layout.seed);
    const glm::vec2 h = layout.size * 0.5f;
    // The flag for windowed sides is ignored: a deck has railings all round.
    ArenaWalls::perimeter(*arena, layout.size, [](float len, bool) { return railingMesh(len); }, layout.cutaway);
    // Containers stacked two high along +Z, one lying crosswise.
    for (int i = 0; i < 3 && 6.5f * float(i + 1) <= layout.size.x; ++i) {
        const glm::vec3 at(-h.x + 3.5f + 6.5f * float(i), 0, h.y - 1.8f);
        container(*arena, at, 0, i % 3);
        // The lift equals the container's height, and the next colour keeps the two in a stack
        // apart. The middle position stays single.
        if (i != 1) container(*arena, at + glm::vec3(0, 2.6f, 0), 0, (i + 1) % 3);
    }
    if (layout.size.y > 14) container(*arena, {h.x - 2.2f, 0, 0}, 90, 2);
    if (layout.size.x >= 16 && layout.size.y >= 16) deckhouse(*arena, {h.x - 5.f, 0, -h.y + 4.f}, 180);
    // At 45 degrees the boom points from this corner in over the deck, not out across the railing.
    crane(*arena, {-h.x + 2.f, 0, -h.y + 2.f}, 45);
    lifeboat(*arena, {-h.x + 1.6f, 0, 0}, 90);
    for (int i = 0; i < layout.props; ++i) {
        // The stacks reach 3 m in from the +Z edge, so stopping 4 m short clears them even for a
        // turned crate, whose half diagonal is 0.71.
        const glm::vec3 at(s.range(-h.x + 3.5f, h.x - 4.5f), 0, s.range(-h.y + 2.5f, h.y - 4.f));
        crate(*arena, at, s.range(0, 90));
        if (s.next() < 0.25f) crate(*arena, at + glm::vec3(0, 1.f, 0), s.range(0, 90));
    }
    for (float x : {-h.x * 0.4f, h.x * 0.4f}) ArenaBuilder::wall(*arena, "Bollard", bollardMesh(), {x, 0, -h.y + 0.6f}, 0);
    for (int i = 0; i < layout.lamps; ++i) {
        // Takes the middle of equal slices, so no lamp lands on a corner: four give 0.125, 0.375,
        // 0.625 and 0.875. Odd lamps use it along the -Z edge, even ones along +X.
        const float t = (float(i) + 0.5f) / float(layout.lamps);
        const glm::vec3 at = i % 2 ? glm::vec3(-h.x + layout.size.x * t, 0, -h.y + 0.4f) : glm::vec3(h.x - 0.4f, 0, -h.y + layout.size.y * t);
        ArenaBuilder::lamp(*arena, "Lamp", lampMesh(), at, {0, 2.3f, 0}, p);
    }
    // On the centre line between the two bollards, and 1 m nearer the edge than the closest crate
    // centre.
    ArenaBuilder::playerStart(*arena, {0, 0, -h.y + 1.5f});
    return arena;
}

}  // namespace gw::content
