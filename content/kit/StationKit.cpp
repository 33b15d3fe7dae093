/*
 * Builds a railway station arena from boxes, cylinders and cones. The mesh functions merge tinted
 * parts into single meshes, most of them kept in MeshMerger's cache under a text key. The bench,
 * carriage and timetable functions place those meshes under a parent object, and buildArena uses
 * both kinds to lay out a whole arena from an ArenaLayout. Nearly everything in it is positioned
 * from the track's z, so moving the track carries the platform edge, canopy, lamps and furniture
 * along.
 */
#include "content/kit/StationKit.h"

#include <algorithm>

#include <fmt/format.h>

#include "content/kit/ArenaWalls.h"
#include "content/kit/Materials.h"
#include "content/kit/MeshMerger.h"
#include "content/kit/MeshPieces.h"
#include "content/kit/Primitives.h"
#include "engine/core/GameObject.h"

namespace gw::content {

namespace {

// Shared by the carriage's lit windows and the timetable's lettering, so a change here recolours
// both.
const glm::vec4 kAmber{1.0f, 0.7f, 0.25f, 1};

}  // namespace

MeshPtr StationKit::trackMesh(float length) {
    // The length is part of the key because it shapes the mesh. It is rounded to two decimals, so
    // 20.001 and 20.004 both become "20.00" and share one mesh.
    return MeshMerger::cached(fmt::format("Station.track {:.2f}", length), [length] {
        const Palette& p = palette();
        MeshMerger m;
        m.add(Primitives::box({length, 0.06f, 3.0f}), {0, 0.03f, 0}, glm::vec4(0.22f, 0.21f, 0.2f, 1));
        // Sleepers sit 0.7 apart with the first 0.35 in from the left end. A length of 20 gives
        // int(28.57) = 28 of them, the last at x = 9.25. The max keeps one sleeper on a track
        // shorter than 0.7.
        const int sleepers = std::max(1, int(length / 0.7f));
        for (int i = 0; i < sleepers; ++i)
            m.add(Primitives::box({0.25f, 0.08f, 2.4f}), {-length * 0.5f + 0.35f + 0.7f * float(i), 0.1f, 0}, Palette::tone(p.woodDark));
        // The rails' z of 0.72 either side is repeated by the wheels in carriageMesh; change the
        // two together.
        for (float z : {-0.72f, 0.72f}) {
            m.add(Primitives::box({length, 0.1f, 0.07f}), {0, 0.19f, z}, Palette::tone(p.metal));
            m.add(Primitives::box({length, 0.03f, 0.14f}), {0, 0.155f, z}, Palette::tone(p.metalDark));
        }
        return m.build("Track");
    });
}

// Modelled along X and centred on x = 0, with its lowest parts, the wheels, near y = 0.2. The
// widest piece is the 12.2 stripe, and buildArena's fit test depends on that length.
MeshPtr StationKit::carriageMesh() {
    return MeshMerger::cached("Station.carriageMesh", [] {
        const Palette& p = palette();
        MeshMerger m;
        const glm::vec4 body = Palette::tone(p.paint), roof(0.3f, 0.3f, 0.32f, 1);
        m.add(Primitives::roundedBox({12.f, 2.2f, 2.8f}, 0.2f, 1), {0, 1.9f, 0}, body);
        m.add(Primitives::roundedBox({12.1f, 0.4f, 2.6f}, 0.18f, 2), {0, 3.05f, 0}, roof);
        m.add(Primitives::box({12.2f, 0.12f, 2.9f}), {0, 1.1f, 0}, Palette::tone(p.paintAlt));
        for (int i = 0; i < 8; ++i) {
            const float x = -5.0f + 1.43f * float(i);
            // Every third window still lit, in the dead of night.
            const glm::vec4 pane = i % 3 == 1 ? kAmber * glm::vec4(0.8f, 0.8f, 0.8f, 1) : glm::vec4(0.12f, 0.16f, 0.22f, 1);
            // The body's sides are at z = 1.4 either way, so a 0.02 thick pane centred on 1.41
            // lies just outside the surface instead of being buried in it.
            for (float z : {-1.41f, 1.41f}) m.add(Primitives::box({0.9f, 0.7f, 0.02f}), {x, 2.3f, z}, pane);
        }
        // Two groups of four wheels, centred 4.5 either side of the middle. The 90 degree turn
        // about X lays the upright cylinders over so that their axles run across the track.
        for (float x : {-4.5f, 4.5f})
            for (float dx : {-0.7f, 0.7f})
                for (float z : {-0.72f, 0.72f})
                    m.add(Primitives::cylinder(0.4f, 0.4f, 0.12f, 10), {x + dx, 0.6f, z}, Palette::tone(p.metalDark), {90, 0, 0});
        for (float x : {-4.5f, 4.5f}) m.add(Primitives::box({2.2f, 0.35f, 1.6f}), {x, 0.85f, 0}, Palette::tone(p.metalDark));
        return m.build("Carriage");
    });
}

MeshPtr StationKit::benchMesh() {
    return MeshMerger::cached("Station.benchMesh", [] {
        const Palette& p = palette();
        MeshMerger m;
        for (int i = 0; i < 3; ++i) m.add(Primitives::box({1.8f, 0.04f, 0.12f}), {0, 0.45f, -0.15f + 0.15f * float(i)}, Palette::tone(p.wood));
        // The back rest is on the -Z side, so at yaw 0 a bench faces +Z.
        for (int i = 0; i < 2; ++i) m.add(Primitives::box({1.8f, 0.12f, 0.04f}), {0, 0.65f + 0.16f * float(i), -0.24f}, Palette::tone(p.wood), {-10, 0, 0});
        for (float x : {-0.75f, 0.75f}) {
            m.add(Primitives::box({0.06f, 0.45f, 0.4f}), {x, 0.225f, 0}, Palette::tone(p.metalDark));
            m.add(Primitives::box({0.06f, 0.5f, 0.05f}), {x, 0.7f, -0.25f}, Palette::tone(p.metalDark), {-10, 0, 0});
        }
        return m.build("Bench");
    });
}

MeshPtr StationKit::lampPostMesh() {
    return MeshMerger::cached("Station.lampPostMesh", [] {
        const Palette& p = palette();
        MeshMerger m;
        m.add(Primitives::cylinder(0.14f, 0.12f, 0.4f, 8), {0, 0.2f, 0}, Palette::tone(p.metalDark));
        m.add(Primitives::cylinder(0.06f, 0.05f, 3.6f, 8), {0, 2.0f, 0}, Palette::tone(p.metalDark));
        m.add(Primitives::box({0.7f, 0.06f, 0.06f}), {0.3f, 3.8f, 0}, Palette::tone(p.metalDark));
        // The lamp head hangs 0.6 out from the post along X. buildArena repeats that 0.6 when it
        // places the lamps, so the two must agree.
        m.add(Primitives::cone(0.22f, 0.2f, 8), {0.6f, 3.72f, 0}, Palette::tone(p.metalDark));
        return m.build("LampPost");
    });
}

MeshPtr StationKit::timetableMesh() {
    return MeshMerger::cached("Station.timetableMesh", [] {
        const Palette& p = palette();
        MeshMerger m;
        for (float x : {-0.8f, 0.8f}) m.add(Primitives::box({0.08f, 2.4f, 0.08f}), {x, 1.2f, 0}, Palette::tone(p.metalDark));
        m.add(Primitives::box({1.9f, 1.0f, 0.12f}), {0, 2.1f, 0}, glm::vec4(0.08f, 0.08f, 0.09f, 1));
        for (int r = 0; r < 5; ++r) {
            // Row 0 is a wide heading; the rows below vary as 0.75, 0.9, 0.6 and 0.75. Adding w *
            // 0.5 to the centre keeps every row's left edge at x = -0.8.
            const float w = r == 0 ? 1.5f : 0.6f + 0.15f * float(r % 3);
            m.add(Primitives::box({w, 0.08f, 0.01f}), {-0.8f + w * 0.5f, 2.45f - 0.16f * float(r), 0.065f}, kAmber);
            // The heading reaches x = 0.7 and would run into this right-hand column, which starts
            // at 0.425, so row 0 gets no entry there.
            if (r) m.add(Primitives::box({0.35f, 0.08f, 0.01f}), {0.6f, 2.45f - 0.16f * float(r), 0.065f}, kAmber * 0.8f);
        }
        return m.build("Timetable");
    });
}

// The origin is at the foot, so a pillar placed at y = 0 stands on the floor and reaches up to the
// given height.
MeshPtr StationKit::pillarMesh(float height) {
    return MeshMerger::cached(fmt::format("Station.pillar {:.2f}", height), [height] {
        const Palette& p = palette();
        MeshMerger m;
        m.add(Primitives::box({0.4f, height, 0.4f}), {0, height * 0.5f, 0}, Palette::tone(p.metalDark));
        m.add(Primitives::box({0.55f, 0.3f, 0.55f}), {0, 0.15f, 0}, Palette::tone(p.wallTrim));
        return m.build("Pillar");
    });
}

// The origin is the centre of the slab, unlike the pillar's, so the caller supplies the full
// height. Slab and ribs share the same 6 degree tilt, which keeps the ribs parallel to the
// underside.
MeshPtr StationKit::canopyMesh(float length, float depth) {
    return MeshMerger::cached(fmt::format("Station.canopy {:.2f} {:.2f}", length, depth), [length, depth] {
        const Palette& p = palette();
        MeshMerger m;
        m.add(Primitives::box({length, 0.15f, depth}), {0, 0, 0}, Palette::tone(p.metalDark), {-6, 0, 0});
        // A rib every 3 units from the left end, both ends of the count included: a length of 19
        // gives 7 ribs, from x = -9.5 to 8.5.
        for (int i = 0; i <= int(length / 3); ++i)
            m.add(Primitives::box({0.1f, 0.3f, depth}), {-length * 0.5f + 3.f * float(i), -0.2f, 0}, Palette::tone(p.metalDark), {-6, 0, 0});
        return m.build("Canopy");
    });
}

MeshPtr StationKit::wallMesh(float length, float height) {
    const Palette& p = palette();
    return ArenaWalls::panelled(length, height, p.wall, p.wallTrim, 1.4f);
}

GameObject* StationKit::bench(GameObject& parent, const glm::vec3& at, float yaw) { return ArenaBuilder::prop(parent, "Bench", benchMesh(), at, yaw); }
GameObject* StationKit::carriage(GameObject& parent, const glm::vec3& at, float yaw) {
    return ArenaBuilder::wall(parent, "Carriage", carriageMesh(), at, yaw);
}
GameObject* StationKit::timetable(GameObject& parent, const glm::vec3& at, float yaw) {
    return ArenaBuilder::wall(parent, "Timetable", timetableMesh(), at, yaw);
}

// Works from the validated copy of the layout, never from the raw request. Everything is parented
// to the returned arena object, in coordinates centred on it, with layout.size.y measured along Z.
GameObject* StationKit::buildArena(GameObject& parent, const ArenaLayout& asked) {
    const ArenaLayout layout = ArenaBuilder::validated(asked);
    const Palette& p = palette();
    GameObject* arena = ArenaBuilder::root(parent, "StationArena");
    ArenaBuilder::basics(*arena, layout, p, 1.5f);
    // One scatter sequence serves the benches first and then the timetables, so changing the
    // number of props or adding a draw shifts whatever is placed after it.
    ArenaBuilder::Scatter s(layout.seed);
    const glm::vec2 h = layout.size * 0.5f;
    ArenaWalls::perimeter(*arena, layout.size, [&](float len, bool) { return wallMesh(len, layout.wallHeight); }, layout.cutaway);
    // The track runs along X near the -Z wall with the carriage standing on it.
    const float trackZ = -h.y + 2.2f;
    MeshPieces::mesh(*arena, "Track", trackMesh(layout.size.x), Materials::vertexColor(), {0, 0, trackZ});
    // The carriage needs 6.1 either side of its centre. At a width of 13 the half width is 6.5, so
    // it stands at x = 0.3 and ends at 6.4, just inside the wall; from 18.4 upwards it stays at x
    // = 3. Narrower arenas get the track alone.
    if (layout.size.x >= 13) carriage(*arena, {std::min(3.f, h.x - 6.2f), 0.25f, trackZ});
    MeshPieces::mesh(*arena, "PlatformEdge", Primitives::box({layout.size.x, 0.012f, 0.35f}, Palette::kHazardYellow.vec()),
                Materials::vertexColor(), {0, 0.006f, trackZ + 1.9f});
    // High enough that the over-the-shoulder camera passes under it.
    const float canopyZ = trackZ + 5.5f, canopyH = 6.f;
    const int pillars = std::max(2, int(layout.size.x / 6));
    for (int i = 0; i < pillars; ++i) {
        // Splits the width into equal bays and puts a pillar in the middle of each: a width of 20
        // gives 3 pillars, at about -6.67, 0 and 6.67.
        const float x = -h.x + layout.size.x * (float(i) + 0.5f) / float(pillars);
        ArenaBuilder::wall(*arena, "Pillar", pillarMesh(canopyH), {x, 0, canopyZ});
    }
    MeshPieces::mesh(*arena, "Canopy", canopyMesh(layout.size.x - 1.f, 6.f), Materials::vertexColor(), {0, canopyH + 0.1f, canopyZ});
    for (int i = 0; i < layout.props; ++i) {
        const float x = -h.x + 2.f + (layout.size.x - 4.f) * s.next();
        // Benches alternate between facing the track (even i, turned 180) and facing away from it,
        // each up to 15 degrees off square.
        bench(*arena, {x, 0, canopyZ + s.range(-1.8f, 3.5f)}, (i % 2 ? 0.f : 180.f) + s.range(-15, 15));
    }
    // One timetable per four props, but at least one even with no props. The lettering is only on
    // the +Z face, so the 180 turns it towards the track.
    for (int i = 0; i < std::max(1, layout.props / 4); ++i)
        timetable(*arena, {-h.x + 2.f + (layout.size.x - 4.f) * s.next(), 0, canopyZ + s.range(1.f, 3.f)}, s.range(-20, 20) + 180);
    for (int i = 0; i < layout.lamps; ++i) {
        const float x = -h.x + layout.size.x * (float(i) + 0.5f) / float(std::max(1, layout.lamps));
        // The post is shifted back by 0.6 so that its overhanging head, not the post, lands on the
        // evenly spaced x. The second offset has the same 0.6 and lies just below the head's
        // centre.
        ArenaBuilder::lamp(*arena, "LampPost", lampPostMesh(), {x - 0.6f, 0, trackZ + 2.6f}, {0.6f, 3.55f, 0}, p);
    }
    // In front of the track, between the yellow edge strip and the canopy's pillars.
    ArenaBuilder::playerStart(*arena, {0, 0, -h.y + 5.f});
    return arena;
}

}  // namespace gw::content
