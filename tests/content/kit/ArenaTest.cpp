/*
 * Builds arenas with the school, ship and station kits and checks what they share: tagged walls
 * and obstacles, lights, fog, a clear start and a floor of the size asked for. A table of builders
 * and palettes lets the same checks run over each kit, except for the seed test, which uses the
 * school alone. RenderSettings is static and the builders write to it, so the fixture resets it
 * before each test. Objects are found by tag or by name under the arena that the builder returns.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include <glm/geometric.hpp>

#include "content/kit/SchoolKit.h"
#include "content/kit/ShipKit.h"
#include "content/kit/StationKit.h"
#include "engine/core/Core.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"

using namespace gw;
using namespace gw::content;

namespace {

// Holds the palette by reference, so what a kit's palette() returns must outlive the rows.
struct Kit {
    const char* name;
    std::function<GameObject*(GameObject&, const ArenaLayout&)> build;
    const Palette& palette;
};

std::vector<Kit> kits() {
    return {{"school", SchoolKit::buildArena, SchoolKit::palette()},
            {"ship", ShipKit::buildArena, ShipKit::palette()},
            {"station", StationKit::buildArena, StationKit::palette()}};
}

// Collects the root too if it has the tag, then its descendants, each parent before its children.
// The order follows children(), which lets the seed test compare two arenas position by position.
std::vector<GameObject*> tagged(GameObject& root, std::string_view tag) {
    std::vector<GameObject*> out;
    std::function<void(GameObject&)> walk = [&](GameObject& go) {
        if (go.tag == tag) out.push_back(&go);
        for (const auto& ch : go.children()) walk(*ch);
    };
    walk(root);
    return out;
}

// Whether the object's mesh bounds, in world space, come within `r` of `p`.
bool near(GameObject& o, const glm::vec3& p, float r) {
    const auto* mr = o.GetComponent<MeshRenderer>();
    // In the object's own space its bounds are an axis-aligned box, so clamping the point to them
    // works even for a turned object. The result goes back to world space because `r` is a world
    // distance. A point inside the box clamps to itself, which gives a distance of about 0 and
    // counts as near.
    const glm::vec3 local = o.transform().InverseTransformPoint(p);
    const glm::vec3 closest = glm::clamp(local, mr->mesh->bounds.min, mr->mesh->bounds.max);
    return glm::distance(o.transform().TransformPoint(closest), p) < r;
}

// gtest makes a new fixture for each test, so the Engine is new each time and already exists when
// SetUp runs.
struct ArenaTest : testing::Test {
    Engine engine;
    void SetUp() override { RenderSettings::reset(); }
};

}  // namespace

TEST_F(ArenaTest, each_arena_has_tagged_walls_and_movable_props_lamps_moonlight_and_fog) {
    for (const Kit& kit : kits()) {
        SCOPED_TRACE(kit.name);
        // Switched off for each kit, or the fog left on by the previous one would satisfy the
        // check below.
        RenderSettings::fog = false;
        GameObject* parent = GameObject::Create("Level");
        ArenaLayout layout;
        layout.props = 8;
        layout.lamps = 3;
        GameObject* arena = kit.build(*parent, layout);
        ASSERT_NE(arena, nullptr);
        const auto walls = tagged(*arena, "Wall");
        const auto props = tagged(*arena, "Obstacle");
        EXPECT_GE(walls.size(), 8u);
        EXPECT_GE(props.size(), 8u);
        for (GameObject* w : walls) EXPECT_NE(w->GetComponent<MeshRenderer>(), nullptr) << w->name;
        for (GameObject* p : props) EXPECT_NE(p->GetComponent<MeshRenderer>(), nullptr) << p->name;
        int points = 0, directional = 0;
        // The conditional picks which counter to increment. Whatever is not a point light counts
        // as directional, so a stray light of another type makes that count exceed 1.
        for (Light* l : arena->GetComponentsInChildren<Light>()) (l->type == LightType::Point ? points : directional)++;
        EXPECT_EQ(points, 3);
        EXPECT_EQ(directional, 1);
        EXPECT_TRUE(RenderSettings::fog);
        EXPECT_EQ(RenderSettings::fogColor, kit.palette.fog);
        for (Light* l : arena->GetComponentsInChildren<Light>())
            if (l->type == LightType::Point) EXPECT_TRUE(l->color == kit.palette.lamp || l->color == Palette::kColdLamp);
        ASSERT_NE(arena->transform().Find("Respawn"), nullptr);
        ASSERT_NE(arena->transform().Find("PlayerStart"), nullptr);
        // The start is clear: no wall or prop stands within a metre of it.
        const glm::vec3 start = arena->transform().Find("PlayerStart")->position();
        for (GameObject* o : walls) EXPECT_FALSE(near(*o, start, 1.f)) << o->name;
        for (GameObject* o : props) EXPECT_FALSE(near(*o, start, 1.f)) << o->name;
        ASSERT_NE(arena->transform().Find("Floor"), nullptr);
        // These are the mesh's own bounds, so the size must be in the mesh and not in the
        // transform's scale. The layout is two-dimensional: its y is the depth along z.
        const Bounds floor = arena->transform().Find("Floor")->GetComponent<MeshRenderer>()->mesh->bounds;
        EXPECT_NEAR(floor.size().x, layout.size.x, 1e-3f);
        EXPECT_NEAR(floor.size().z, layout.size.y, 1e-3f);
    }
}

TEST_F(ArenaTest, a_cutaway_arena_leaves_its_near_side_open_to_look_in) {
    for (const Kit& kit : kits()) {
        SCOPED_TRACE(kit.name);
        ArenaLayout layout;
        layout.size = {12, 10};
        // Builds an arena and counts the walls past its near edge, the one towards negative z.
        // With a depth of 10 the limit is -5, so a wall counts when its local z is below -5. Only
        // objects named exactly "Wall" count, not others that merely have the tag.
        auto nearWalls = [&](bool cutaway) {
            layout.cutaway = cutaway;
            GameObject* arena = kit.build(*GameObject::Create("Level"), layout);
            int n = 0;
            for (GameObject* w : tagged(*arena, "Wall")) n += w->name == "Wall" && w->transform().localPosition().z < -layout.size.y * 0.5f;
            return n;
        };
        // The closed arena goes first to show that the count finds near walls at all; without it,
        // the zero below could just mean that nothing matched.
        EXPECT_GT(nearWalls(false), 0);
        EXPECT_EQ(nearWalls(true), 0);
    }
}

TEST_F(ArenaTest, the_same_seed_lays_the_same_arena) {
    // Returns the obstacle positions in hierarchy order. The comparison is exact, so equal seeds
    // must give the same props in the same order, while one moved prop is enough to tell seed 7
    // from seed 8.
    auto layout = [](uint32_t seed) {
        ArenaLayout layout;
        layout.seed = seed;
        std::vector<glm::vec3> at;
        for (GameObject* p : tagged(*SchoolKit::buildArena(*GameObject::Create("Level"), layout), "Obstacle"))
            at.push_back(p->transform().localPosition());
        return at;
    };
    EXPECT_EQ(layout(7), layout(7));
    EXPECT_NE(layout(7), layout(8));
}

TEST_F(ArenaTest, a_nonsense_layout_is_logged_and_clamped_and_still_builds) {
    struct Bad {
        const char* what;
        ArenaLayout layout;
        const char* logged;
    };
    ArenaLayout tiny, negative, flat;
    tiny.size = {0, 0};
    negative.props = -3;
    negative.lamps = -1;
    // NaN compares false with any number, so a plain "less than the minimum" test would let it
    // through.
    flat.wallHeight = std::nanf("");
    const Bad cases[] = {{"tiny", tiny, "arena width 0 is too small"},
                         {"negative", negative, "arena prop count -3 is too small"},
                         {"flat", flat, "arena wall height nan is too small"}};
    for (const Bad& b : cases)
        for (const Kit& kit : kits()) {
            SCOPED_TRACE(std::string(b.what) + " " + kit.name);
            // Emptied before each build, or a message from the previous kit would pass for this
            // one's.
            Log::clearCaptured();
            GameObject* arena = kit.build(*GameObject::Create("Level"), b.layout);
            EXPECT_TRUE(Log::capturedContains(b.logged));
            ASSERT_NE(arena->transform().Find("Floor"), nullptr);
            // A width of 0 must come out as at least 6, with a little slack for rounding. The
            // other two cases keep the default width, which has to meet the same limit.
            EXPECT_GE(arena->transform().Find("Floor")->GetComponent<MeshRenderer>()->mesh->bounds.size().x, 6.f - 1e-3f);
            EXPECT_FALSE(tagged(*arena, "Wall").empty());
        }
}
