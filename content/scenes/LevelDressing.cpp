/*
 * Gives an arena its level's look: fog, ambient and lamp light from a named preset, set pieces and
 * cover along the walls, and rain. For the layout, the level row is first turned into ground that
 * must stay free; a placer then gathers what already stands in the arena and tries seeded random
 * spots by the walls. Set pieces go in before cover, so they get first choice of the free floor.
 * All placement shares one random stream, which keeps a level's layout repeatable but makes the
 * order of draws matter. The look is written to global render settings and existing lights,
 * independently of the layout.
 */
#include "content/scenes/LevelDressing.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <string>

#include <glm/geometric.hpp>
#include <glm/mat4x4.hpp>

#include "content/kit/ArenaBuilder.h"
#include "content/kit/Materials.h"
#include "content/kit/MeshMerger.h"
#include "content/kit/MeshPieces.h"
#include "content/kit/Primitives.h"
#include "content/kit/SchoolKit.h"
#include "content/kit/ShipKit.h"
#include "content/kit/StationKit.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ray.h"
#include "engine/core/Transform.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"

namespace gw::content {
namespace {

// The light of a level's hour, over its environment's palette. The ambient
// lifts the whole play space; the vignette keeps the edges of the view dark.
struct LightPreset {
    // Matched exactly, case included, against the light named in the level's look.
    const char* name;
    float ambientScale;
    Color ambientTint;
    Color moon;          // black keeps the palette's moonlight colour
    // Multiplies the palette's moonlight intensity, as lampScale does the lamps'; the vignette is
    // used as it stands.
    float moonScale;
    float lampScale;
    Color fogTint;       // over the palette's fog, unless the level names its own
    float vignette;
};

// Night has to stay first, since it is the fallback for names not in the table.
constexpr std::array<LightPreset, 5> kPresets = {{
    {"night", 3.0f, {1.0f, 1.0f, 1.0f}, {0, 0, 0}, 1.6f, 1.3f, {1.0f, 1.0f, 1.0f}, 0.6f},
    {"moonlit", 2.9f, {0.9f, 1.0f, 1.15f}, {0.66f, 0.76f, 1.0f}, 2.1f, 1.0f, {0.9f, 1.0f, 1.2f}, 0.6f},
    {"dusk", 2.9f, {1.2f, 0.95f, 0.9f}, {1.0f, 0.55f, 0.35f}, 1.6f, 1.2f, {1.5f, 1.0f, 0.9f}, 0.55f},
    {"dawn", 3.1f, {1.05f, 0.95f, 1.1f}, {1.0f, 0.76f, 0.72f}, 1.7f, 0.8f, {1.4f, 1.15f, 1.3f}, 0.5f},
    {"storm", 3.2f, {0.9f, 0.95f, 1.05f}, {0.55f, 0.62f, 0.78f}, 1.3f, 1.4f, {0.85f, 0.9f, 1.0f}, 0.65f},
}};

const LightPreset& preset(const std::string& name) {
    for (const auto& p : kPresets)
        if (name == p.name) return p;
    Log::warningf("no light preset \"{}\"; using night", name);
    return kPresets[0];
}

// Multiplies channel by channel, then by k, and sets alpha to 1 whatever the inputs held. Nothing
// is clamped: an ambient red of 0.2 at dusk becomes 0.2 * 1.2 * 2.9 = 0.696, and brighter palettes
// can pass 1.
Color times(const Color& a, const Color& b, float k = 1) { return {a.r * b.r * k, a.g * b.g * k, a.b * b.b * k, 1}; }

void eachLight(GameObject& go, const std::function<void(GameObject&, Light&)>& visit) {
    if (auto* l = go.GetComponent<Light>()) visit(go, *l);
    for (const auto& child : go.children()) eachLight(*child, visit);
}

// Transforms all eight corners and wraps them in an axis-aligned box. The box starts from the
// all-minimum corner, so the loop begins at 1; the bits of i choose the maximum on x, y and z, so
// i = 5 is max x, min y, max z. Quarter turns give an exact fit, other angles a looser one.
Bounds worldBounds(const Bounds& local, const glm::mat4& m) {
    Bounds out{glm::vec3(m * glm::vec4(local.min, 1)), glm::vec3(m * glm::vec4(local.min, 1))};
    for (int i = 1; i < 8; ++i) {
        const glm::vec3 c(i & 1 ? local.max.x : local.min.x, i & 2 ? local.max.y : local.min.y, i & 4 ? local.max.z : local.min.z);
        out.encapsulate(glm::vec3(m * glm::vec4(c, 1)));
    }
    return out;
}

// Compares footprints on x and z only, so height never separates two pieces. The margin is the
// whole gap required between them, not an extra on each side.
bool overlaps(const Bounds& a, const Bounds& b, float margin) {
    return a.min.x - margin < b.max.x && b.min.x - margin < a.max.x && a.min.z - margin < b.max.z && b.min.z - margin < a.max.z;
}

// Finds free floor for pieces: clear of the ground the level needs, of what
// already stands there and of the arena's walls, from the level's own scatter.
class Placer {
public:
    // Keeps a reference to the clear ground, which therefore has to outlive the placer. The
    // existing arena is gathered before the first piece is placed; things added later without
    // going through putAt are not noticed.
    Placer(GameObject& arena, const LevelDressing::ClearGround& clear, uint32_t seed)
        : arena_(*ArenaBuilder::root(arena, "Dressing")), clear_(clear), s_(seed) {
        gather(arena);
    }

    enum class Walls { Any, Sides, Far };
    // Along a wall, its front (+Z) turned to the middle: the band by the walls
    // is what levels vary, so the middle, where the fights happen, stays as it
    // was. The far wall is the one the player faces from the start.
    GameObject* byWall(const std::string& name, const MeshPtr& mesh, bool wall, Walls walls = Walls::Any) {
        // Far is a preference: after 32 failed tries at the far wall, the second call draws from
        // all three walls. Sides is strict and never uses the far wall. Null comes back when no
        // spot was found, so callers must allow for a missing piece.
        if (walls == Walls::Far)
            if (GameObject* go = tryWalls(name, mesh, wall, 0.7f, 1.f)) return go;
        return tryWalls(name, mesh, wall, 0, walls == Walls::Sides ? 0.7f : 1.f);
    }

    // Draws from the same stream as the wall tries, so an extra call here shifts every later
    // placement.
    float next() { return s_.next(); }
    const std::vector<GameObject*>& placed() const { return placed_; }

private:
    // Leaves 0.7 between a piece's outer edge and the walls.
    static constexpr float kInside = 21.3f;  // the walls stand at 22

    // Picks the wall by a draw in from..to: below 0.35 the left, below 0.7 the right, above it the far one.
    GameObject* tryWalls(const std::string& name, const MeshPtr& mesh, bool wall, float from, float to) {
        // Each try takes three draws, for wall, distance along it and distance from the middle,
        // even when the spot is refused. Changing the number of tries or draws therefore changes
        // the layouts of existing levels.
        for (int tries = 0; tries < 32; ++tries) {
            const float side = s_.range(from, to);
            // Long pieces keep their ends off the corners.
            const float reach = std::max(1.f, 20.f - 0.5f * mesh->bounds.size().x);
            // A wagon 7.2 long gets a reach of 20 - 3.6 = 16.4. Its centre stands 16.5 to 19.5 out
            // at the side walls and half a unit less at the far one.
            const float along = s_.range(-reach, reach), in = s_.range(16.5f, 19.5f);
            GameObject* go = side < 0.35f  ? putAt(name, mesh, wall, {-in, 0, along}, 90)
                             : side < 0.7f ? putAt(name, mesh, wall, {in, 0, along}, -90)
                                           : putAt(name, mesh, wall, {along, 0, in - 0.5f}, 180);
            if (go) return go;
        }
        return nullptr;
    }

    // Runs the checks from cheapest to widest: inside the walls, off the clear ground, away from
    // everything taken. Only a spot that passes all three is recorded and built, so a refused try
    // leaves no trace.
    GameObject* putAt(const std::string& name, const MeshPtr& mesh, bool wall, const glm::vec3& at, float yaw) {
        const Bounds b = worldBounds(mesh->bounds, MeshMerger::trs(at, {0, yaw, 0}));
        if (b.min.x < -kInside || b.max.x > kInside || b.min.z < -kInside || b.max.z > kInside) return nullptr;
        const glm::vec3 centre = b.center();
        // Half the footprint's diagonal, so the circle holds the whole piece at any angle. A 7.2
        // by 2.8 wagon counts as a radius of about 3.86, which keeps long pieces further off than
        // their sides alone would need.
        const float radius = 0.5f * glm::length(glm::vec2(b.size().x, b.size().z));
        if (clear_.blocks({centre.x, 0, centre.z}, radius)) return nullptr;
        for (const Bounds& t : taken_)
            if (overlaps(b, t, 0.9f)) return nullptr;
        taken_.push_back(b);
        GameObject* go = wall ? ArenaBuilder::wall(arena_, name, mesh, at, yaw) : ArenaBuilder::prop(arena_, name, mesh, at, yaw);
        placed_.push_back(go);
        return go;
    }

    // Each mesh yields one box in world space, so a merged mesh also claims the ground between its
    // parts. The floor is skipped by name because its box would block everything; its children are
    // still visited.
    void gather(GameObject& go) {
        if (auto* mr = go.GetComponent<MeshRenderer>(); mr && mr->mesh && go.name != "Floor") {
            const Bounds b = worldBounds(mr->mesh->bounds, go.transform().localToWorldMatrix());
            // Flat marks on the floor and what hangs overhead leave the ground free.
            if (b.max.y > 0.3f && b.min.y < 2.2f) taken_.push_back(b);
        }
        for (const auto& child : go.children()) gather(*child);
    }

    GameObject& arena_;
    const LevelDressing::ClearGround& clear_;
    ArenaBuilder::Scatter s_;
    std::vector<Bounds> taken_;
    std::vector<GameObject*> placed_;
};

// --- Place props: a few pieces that say where the level is. ---

MeshPtr bookshelfMesh() {
    return MeshMerger::cached("Level.bookshelf", [] {
        MeshMerger m;
        const glm::vec4 wood(0.36f, 0.24f, 0.15f, 1), dark(0.22f, 0.14f, 0.09f, 1);
        m.add(Primitives::box({2.4f, 2.2f, 0.08f}), {0, 1.1f, -0.26f}, dark);
        for (float x : {-1.17f, 1.17f}) m.add(Primitives::box({0.06f, 2.2f, 0.55f}), {x, 1.1f, 0}, wood);
        const std::array<glm::vec4, 6> spines = {{{0.55f, 0.12f, 0.1f, 1}, {0.15f, 0.3f, 0.5f, 1}, {0.2f, 0.42f, 0.2f, 1},
                                                  {0.62f, 0.5f, 0.22f, 1}, {0.4f, 0.2f, 0.4f, 1}, {0.7f, 0.66f, 0.55f, 1}}};
        for (int shelf = 0; shelf < 4; ++shelf) {
            const float y = 0.08f + 0.54f * float(shelf);
            m.add(Primitives::box({2.3f, 0.05f, 0.52f}), {0, y, 0}, wood);
            float x = -1.1f;
            // Widths run 0.06, 0.09, 0.12 with 0.01 between books, so three books take 0.3. From
            // -1.1, 21 books reach 1.0, one more fits and the row ends at 1.06, clear of the side
            // board's inner face at 1.14.
            for (int b = 0; x < 1.05f; ++b) {
                const float w = 0.06f + 0.03f * float((b * 7 + shelf * 3) % 3), h = 0.3f + 0.05f * float((b * 5 + shelf) % 4);
                // The 0.025 is half the shelf's thickness, which stands the books on the board
                // instead of in its middle.
                m.add(Primitives::box({w, h, 0.34f}), {x + w * 0.5f, y + 0.025f + h * 0.5f, 0.02f}, spines[size_t((b + shelf * 2) % 6)]);
                x += w + 0.01f;
            }
        }
        m.add(Primitives::box({2.4f, 0.06f, 0.55f}), {0, 2.2f, 0}, wood);
        return m.build("Bookshelf");
    });
}

// The top's surface is at 0.76 + 0.04 = 0.8, so what lies on it is centred at 0.8 plus half its
// own height: 0.815 for the books, 0.89 for the heap.
MeshPtr readingTableMesh() {
    return MeshMerger::cached("Level.readingTable", [] {
        MeshMerger m;
        const glm::vec4 wood(0.4f, 0.27f, 0.16f, 1);
        m.add(Primitives::box({2.2f, 0.08f, 1.0f}), {0, 0.76f, 0}, wood);
        for (float x : {-1.0f, 1.0f})
            for (float z : {-0.4f, 0.4f}) m.add(Primitives::box({0.08f, 0.72f, 0.08f}), {x, 0.36f, z}, wood);
        // Open books and a heap left on it.
        m.add(Primitives::box({0.5f, 0.03f, 0.35f}), {-0.5f, 0.815f, 0.1f}, {0.85f, 0.82f, 0.7f, 1});
        m.add(Primitives::box({0.3f, 0.18f, 0.24f}), {0.6f, 0.89f, -0.1f}, {0.5f, 0.15f, 0.12f, 1});
        return m.build("ReadingTable");
    });
}

// The post stands at the origin and the board hangs 0.9 in front of it, on the side that byWall
// turns to the room.
MeshPtr hoopMesh() {
    return MeshMerger::cached("Level.hoop", [] {
        MeshMerger m;
        m.add(Primitives::cylinder(0.08f, 0.08f, 3.2f, 8), {0, 1.6f, 0}, {0.3f, 0.32f, 0.35f, 1});
        m.add(Primitives::box({0.08f, 0.08f, 0.9f}), {0, 3.1f, 0.45f}, {0.3f, 0.32f, 0.35f, 1});
        m.add(Primitives::box({1.8f, 1.05f, 0.05f}), {0, 3.3f, 0.9f}, {0.9f, 0.9f, 0.88f, 1});
        m.add(Primitives::box({0.6f, 0.45f, 0.06f}), {0, 3.15f, 0.9f}, {0.75f, 0.2f, 0.1f, 1});
        m.add(Primitives::cylinder(0.24f, 0.24f, 0.03f, 12), {0, 2.95f, 1.2f}, {0.9f, 0.35f, 0.1f, 1});
        return m.build("Hoop");
    });
}

MeshPtr labBenchMesh() {
    return MeshMerger::cached("Level.labBench", [] {
        MeshMerger m;
        m.add(Primitives::box({2.6f, 0.9f, 0.9f}), {0, 0.45f, 0}, {0.82f, 0.84f, 0.82f, 1});
        m.add(Primitives::box({2.7f, 0.06f, 1.0f}), {0, 0.93f, 0}, {0.12f, 0.12f, 0.13f, 1});
        m.add(Primitives::cylinder(0.03f, 0.03f, 0.5f, 6), {1.0f, 1.2f, -0.3f}, {0.6f, 0.62f, 0.65f, 1});
        return m.build("LabBench");
    });
}

// Modelled in the bench's own space, where the worktop ends at 0.93 + 0.03 = 0.96; raising the
// bench means raising these too. No colours are given here, as the caller supplies a glowing
// material.
MeshPtr flasksMesh() {
    return MeshMerger::cached("Level.flasks", [] {
        MeshMerger m;
        m.add(Primitives::cone(0.12f, 0.25f, 8), {-0.6f, 0.96f, 0.1f});
        m.add(Primitives::cylinder(0.05f, 0.05f, 0.3f, 6), {-0.2f, 1.11f, -0.1f});
        m.add(Primitives::cone(0.1f, 0.2f, 8), {0.3f, 0.96f, 0.2f});
        return m.build("Flasks");
    });
}

MeshPtr helmMesh() {
    return MeshMerger::cached("Level.helm", [] {
        MeshMerger m;
        m.add(Primitives::box({2.4f, 1.1f, 0.8f}), {0, 0.55f, 0}, {0.32f, 0.34f, 0.36f, 1});
        m.add(Primitives::box({2.2f, 0.3f, 0.5f}), {0, 1.2f, -0.1f}, {0.2f, 0.22f, 0.24f, 1}, {-25, 0, 0});
        m.add(Primitives::cylinder(0.45f, 0.45f, 0.06f, 12), {0, 1.55f, 0.45f}, {0.45f, 0.3f, 0.16f, 1}, {90, 0, 0});
        // Four bars through the hub, turned by 0, 45, 90 and 135 degrees, make eight spokes. At
        // 1.1 long against a wheel 0.9 across, each end sticks out 0.1 as a handle.
        for (int i = 0; i < 4; ++i)
            m.add(Primitives::box({1.1f, 0.05f, 0.05f}), {0, 1.55f, 0.48f}, {0.45f, 0.3f, 0.16f, 1}, {0, 0, 45.f * float(i)});
        m.add(Primitives::box({0.3f, 0.12f, 0.04f}), {-0.7f, 1.3f, 0.05f}, {0.3f, 0.9f, 0.5f, 1}, {-25, 0, 0});
        return m.build("Helm");
    });
}

MeshPtr boilerMesh() {
    return MeshMerger::cached("Level.boiler", [] {
        MeshMerger m;
        const glm::vec4 iron(0.3f, 0.24f, 0.2f, 1), band(0.5f, 0.42f, 0.28f, 1);
        // Turned on its side to lie along x; a radius of 1.1 at height 1.1 brings the shell down
        // to the ground.
        m.add(Primitives::cylinder(1.1f, 1.1f, 3.4f, 14), {0, 1.1f, 0}, iron, {0, 0, 90});
        for (float x : {-1.4f, 0.f, 1.4f}) m.add(Primitives::cylinder(1.16f, 1.16f, 0.12f, 14), {x, 1.1f, 0}, band, {0, 0, 90});
        m.add(Primitives::box({3.2f, 0.3f, 1.6f}), {0, 0.15f, 0}, {0.18f, 0.18f, 0.2f, 1});
        // The stacks start at 2.9 - 0.9 = 2.0, sunk into the shell whose top is at 2.2, so no gap
        // shows on the curve.
        m.add(Primitives::cylinder(0.22f, 0.22f, 1.8f, 8), {1.0f, 2.9f, 0}, iron);
        m.add(Primitives::cylinder(0.22f, 0.22f, 1.8f, 8), {-1.0f, 2.9f, 0}, iron);
        m.add(Primitives::cylinder(0.18f, 0.18f, 0.05f, 10), {-1.75f, 1.3f, 0}, {0.9f, 0.85f, 0.7f, 1}, {0, 0, 90});
        return m.build("Boiler");
    });
}

MeshPtr pipeRunMesh() {
    return MeshMerger::cached("Level.pipes", [] {
        MeshMerger m;
        const glm::vec4 pipe(0.45f, 0.4f, 0.32f, 1), red(0.5f, 0.14f, 0.1f, 1);
        for (float y : {0.5f, 1.0f}) m.add(Primitives::cylinder(0.12f, 0.12f, 6.f, 8), {0, y, 0}, y < 0.7f ? pipe : red, {0, 0, 90});
        for (float x : {-2.9f, 0.f, 2.9f}) m.add(Primitives::box({0.12f, 1.2f, 0.3f}), {x, 0.6f, 0}, {0.2f, 0.2f, 0.22f, 1});
        m.add(Primitives::cylinder(0.2f, 0.2f, 0.2f, 10), {0.8f, 1.0f, 0.15f}, {0.2f, 0.2f, 0.22f, 1}, {90, 0, 0});
        return m.build("PipeRun");
    });
}

MeshPtr wagonMesh() {
    return MeshMerger::cached("Level.wagon", [] {
        MeshMerger m;
        const glm::vec4 body(0.42f, 0.2f, 0.12f, 1), steel(0.15f, 0.15f, 0.16f, 1);
        // The battens' centres at 1.315 leave them slightly sunk in the body's side at 1.3. The
        // door's outer face at 1.355 lies in front of theirs at 1.335, so it covers the battens it
        // crosses.
        m.add(Primitives::box({7.f, 2.4f, 2.6f}), {0, 1.9f, 0}, body);
        for (int i = 0; i < 9; ++i)
            for (float z : {-1.315f, 1.315f}) m.add(Primitives::box({0.1f, 2.3f, 0.04f}), {-3.2f + 0.8f * float(i), 1.9f, z}, Palette::tone(Color{0.42f, 0.2f, 0.12f}, 0.7f));
        m.add(Primitives::box({7.2f, 0.12f, 2.8f}), {0, 3.16f, 0}, steel);
        m.add(Primitives::box({7.2f, 0.3f, 2.2f}), {0, 0.6f, 0}, steel);
        for (float x : {-2.6f, -1.6f, 1.6f, 2.6f})
            for (float z : {-1.0f, 1.0f}) m.add(Primitives::cylinder(0.45f, 0.45f, 0.14f, 10), {x, 0.45f, z}, steel, {90, 0, 0});
        m.add(Primitives::box({1.6f, 2.0f, 0.05f}), {0, 1.8f, 1.33f}, Palette::tone(Color{0.42f, 0.2f, 0.12f}, 0.55f));
        return m.build("Wagon");
    });
}

MeshPtr waterMesh() {
    return MeshMerger::cached("Level.water", [] { return Primitives::plane({42.f, 42.f}, glm::vec2(1), {0.1f, 0.16f, 0.18f, 1}); });
}

// One material shared by every flooded level, created on the first call; changing it through one
// user changes it for all.
MaterialPtr waterMaterial() {
    static const MaterialPtr m = [] {
        auto w = Material::create("FloodWater", Color(0.5f, 0.7f, 0.75f, 0.5f));
        w->blend = BlendMode::Alpha;
        w->emission = Color(0.03f, 0.05f, 0.06f, 1);  // the sheen of standing water
        return w;
    }();
    return m;
}

void showPlace(Placer& place, GameObject& arena, const std::string& name) {
    using W = Placer::Walls;
    // Drops byWall's result, so a crowded arena can end up with fewer than n pieces and nothing is
    // reported.
    auto many = [&](int n, const char* piece, const MeshPtr& mesh, W walls = W::Far, bool wall = true) {
        for (int i = 0; i < n; ++i) place.byWall(piece, mesh, wall, walls);
    };
    // Names are matched exactly, and one that fits no branch adds nothing. Within a branch the
    // earlier pieces claim ground first, so those that matter most to the place belong at the top.
    if (name == "library") {
        many(4, "Bookshelf", bookshelfMesh());
        many(2, "Bookshelf", bookshelfMesh(), W::Sides);
        many(2, "ReadingTable", readingTableMesh(), W::Far, false);
    } else if (name == "gymnasium") {
        many(1, "Hoop", hoopMesh());
        many(1, "Hoop", hoopMesh(), W::Sides);
        // A court marked on the floor; marks leave the ground free.
        MeshMerger lines;
        // The lines top out at 0.011 and the disc below at 0.009; the small difference keeps their
        // surfaces from flickering where they cross.
        lines.add(Primitives::box({30.f, 0.01f, 0.12f}), {0, 0.006f, 4.f}, {0.85f, 0.7f, 0.3f, 1});
        lines.add(Primitives::box({0.12f, 0.01f, 26.f}), {0, 0.006f, 4.f}, {0.85f, 0.7f, 0.3f, 1});
        lines.add(Primitives::cylinder(3.f, 3.f, 0.01f, 24), {0, 0.004f, 4.f}, {0.55f, 0.2f, 0.15f, 1});
        MeshPieces::mesh(arena, "CourtLines", lines.build("CourtLines"), Materials::vertexColor());
    } else if (name == "science wing") {
        // Written out instead of using many, because the flasks become children of the bench that
        // was actually placed; with no bench there are no flasks.
        for (int i = 0; i < 4; ++i)
            if (GameObject* bench = place.byWall("LabBench", labBenchMesh(), true, i < 2 ? W::Far : W::Sides))
                MeshPieces::mesh(*bench, "Flasks", flasksMesh(), Materials::glow(Color(0.35f, 0.95f, 0.4f, 1)));
    } else if (name == "bridge") {
        // The wheelhouse's helm before the railings, the sea beyond them.
        many(1, "Helm", helmMesh());
        many(3, "BridgeRailing", ShipKit::railingMesh(6.f));
    } else if (name == "engine room") {
        many(2, "Boiler", boilerMesh());
        many(3, "PipeRun", pipeRunMesh(), W::Sides);
    } else if (name == "lower decks") {
        // Goes straight into the arena, not through the placer, so the sheet does not count as
        // taken ground. At 42 across it reaches 21 each way, just short of the walls.
        MeshPieces::mesh(arena, "FloodWater", waterMesh(), waterMaterial(), {0, 0.06f, 0});
        many(3, "PipeRun", pipeRunMesh(), W::Any);
    } else if (name == "freight yard") {
        many(2, "Wagon", wagonMesh());
        for (int i = 0; i < 2; ++i) place.byWall("Container", ShipKit::containerMesh(i), true, W::Sides);
    } else if (name == "carriages") {
        many(1, "Carriage", StationKit::carriageMesh(), W::Sides);
        many(1, "Wagon", wagonMesh(), W::Sides);
    }
}

}  // namespace

// Turns the level row into circles round points and lanes from the start to each spawn area and
// spawner, so pieces neither cover a spawn nor stand on the straight way to it.
LevelDressing::ClearGround LevelDressing::ClearGround::of(const LevelRow& level) {
    ClearGround g;
    // The player, the camera trailing over the shoulder, and the wide ground
    // ahead where the first fights happen.
    g.circles.push_back({level.startPosition, 8.f});
    // Ahead means +z, towards the far wall: a lane 12 long and 18 wide.
    g.lanes.push_back({level.startPosition, level.startPosition + glm::vec3(0, 0, 12), 9.f});
    for (const auto& a : level.spawnAreas) {
        // Half the area's diagonal reaches its corners, and one more unit is added: a 6 by 8 area
        // gives 5 + 1 = 6.
        g.circles.push_back({a.center, 0.5f * glm::length(glm::vec2(a.size.x, a.size.z)) + 1.f});
        g.lanes.push_back({level.startPosition, a.center, 3.f});
    }
    for (const auto& w : level.waves)
        for (const auto& s : w.spawners) {
            g.circles.push_back({s.position, 2.f});
            g.lanes.push_back({level.startPosition, s.position, 3.f});
        }
    return g;
}

// True when a circle of this radius touches any reserved ground; height is ignored. Lanes have
// round ends, because the nearest point is clamped to the segment. For a lane from (0, 0) to (0,
// 12) with half width 9, a piece at (11, 6) has t = 0.5 and distance 11: radius 1.5 is free, since
// 11 is over 10.5, while radius 2.5 is blocked.
bool LevelDressing::ClearGround::blocks(const glm::vec3& at, float radius) const {
    const glm::vec2 p(at.x, at.z);
    for (const auto& c : circles)
        if (glm::length(p - glm::vec2(c.at.x, c.at.z)) < c.radius + radius) return true;
    for (const auto& l : lanes) {
        const glm::vec2 a(l.from.x, l.from.z), b(l.to.x, l.to.z), ab = b - a;
        const float len2 = glm::dot(ab, ab);
        // A spawn on the start position gives a lane of no length; t = 0 then treats it as a point
        // and avoids dividing by zero.
        const float t = len2 > 0 ? std::clamp(glm::dot(p - a, ab) / len2, 0.f, 1.f) : 0.f;
        if (glm::length(p - (a + ab * t)) < l.halfWidth + radius) return true;
    }
    return false;
}

// Intensities are computed from the palette and not from the lights' present values, so applying a
// look twice does not brighten them twice.
void LevelDressing::applyLook(GameObject& arena, const Palette& palette, const LevelLookRow& look) {
    const LightPreset& p = preset(look.light);
    const float d = std::clamp(look.fogDensity, 0.f, 1.f);
    RenderSettings::fog = true;
    RenderSettings::fogColor = look.fogSet ? Color(look.fog.x, look.fog.y, look.fog.z, 1) : times(palette.fog, p.fogTint);
    // Both distances shrink as density rises, so fog starts nearer and closes sooner: density 0
    // gives 16 to 80, 0.5 gives 10.5 to 55 and 1 gives 5 to 30. The clamp above keeps the start
    // below the end.
    RenderSettings::fogEndDistance = 80.f + (30.f - 80.f) * d;
    RenderSettings::fogStartDistance = 16.f + (5.f - 16.f) * d;
    RenderSettings::ambientLight = times(palette.ambient, p.ambientTint, p.ambientScale);
    RenderSettings::vignette = p.vignette;
    eachLight(arena, [&](GameObject& go, Light& l) {
        if (l.type == LightType::Directional) {
            // A black entry leaves the light's colour as it is; only the intensity changes.
            if (p.moon.r + p.moon.g + p.moon.b > 0) l.color = p.moon;
            l.intensity = palette.moonIntensity * p.moonScale;
        } else if (go.name == "Bulb") {
            // Lamps are known by this object name, so renaming it in an arena piece takes it out
            // of the presets. Other lights are left alone.
            l.intensity = palette.lampIntensity * p.lampScale;
        }
    });
}

// Returns the set pieces followed by the cover, in the order they were placed. The same level in
// the same arena gives the same layout, as the seed depends on the level's number alone.
std::vector<GameObject*> LevelDressing::dress(GameObject& arena, Environment environment, const LevelRow& level) {
    const ClearGround clear = ClearGround::of(level);
    Placer place(arena, clear, uint32_t(level.number) * 7919u + 17u);
    showPlace(place, arena, level.look.place);
    // The first piece exists only if one found room, so the check guards front().
    if (!place.placed().empty())
        Log::infof("Level {} shows the {} from ({:.1f}, {:.1f})", level.number, level.look.place, place.placed().front()->transform().position().x,
                   place.placed().front()->transform().position().z);
    // Cover of the environment's own kind, more of it in later levels.
    const int pieces = level.look.cover >= 0 ? level.look.cover : 5 + level.number % 4 + level.number / 5;
    for (int i = 0; i < pieces; ++i) {
        const bool big = place.next() < 0.3f;
        switch (environment) {
            case Environment::School:
                place.byWall(big ? "Lockers" : "Desk", big ? SchoolKit::lockersMesh() : SchoolKit::deskMesh(), big);
                break;
            // Containers keep to the side walls so the far one, seen from the start, stays open; i
            // % 3 takes turns through three variants.
            case Environment::Ship:
                place.byWall(big ? "Container" : "Crate", big ? ShipKit::containerMesh(i % 3) : ShipKit::crateMesh(), big,
                             big ? Placer::Walls::Sides : Placer::Walls::Any);
                break;
            case Environment::Station:
                place.byWall(big ? "Bench" : "Crate", big ? StationKit::benchMesh() : ShipKit::crateMesh(), big);
                break;
        }
    }
    Log::infof("Level {} laid out: {} pieces{}{}", level.number, place.placed().size(), level.look.place.empty() ? "" : " showing the ",
               level.look.place);
    return place.placed();
}

// Hangs the emitter on the followed object, so the rain moves with it and only a 22 by 22 patch is
// ever simulated. Each call adds another emitter.
void LevelDressing::addRain(GameObject& follow) {
    GameObject* go = GameObject::Create("Rain", &follow);
    go->transform().localPosition({0, 9, 4});
    auto* ps = go->AddComponent<ParticleSystem>();
    ps->shape = ParticleShape::Box;
    ps->boxSize = {22, 0.5f, 22};
    ps->rateOverTime = 380;
    // 380 drops a second living 1.1 seconds make about 418 at once, just under this cap. Raise the
    // rate or lifetime and the cap has to grow with it, or drops go missing.
    ps->maxParticles = 450;
    ps->startLifetimeMin = ps->startLifetimeMax = 1.1f;
    ps->startSpeedMin = 0, ps->startSpeedMax = 0.5f;
    ps->startSizeMin = 0.1f, ps->startSizeMax = 0.16f;
    // With gravity at 9.81, a drop falls about 0.5 * 14.7 * 1.1 * 1.1 = 8.9 in its lifetime,
    // nearly the 9 units the emitter hangs above what it follows.
    ps->gravityModifier = 1.5f;
    ps->startColor = Color(0.8f, 0.86f, 1.0f, 0.85f);
    ps->endColor = Color(0.7f, 0.78f, 0.9f, 0.35f);
    auto mat = Material::create("Rain", Color::white());
    mat->blend = BlendMode::Alpha;
    mat->unlit = true;
    ps->material = mat;
}

}  // namespace gw::content
