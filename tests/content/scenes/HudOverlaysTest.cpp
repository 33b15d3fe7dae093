/*
 * Builds the minimap, its floor picture and the assault sight one at a time, on an engine that
 * holds little more than a canvas, and checks their geometry, layers and touch behaviour. The
 * minimap tests meet at the marker layer: the cameras draw only that layer and the floor picture
 * is put on it. No scene is loaded, so each test creates the characters or arena pieces its
 * builder needs before calling it.
 */
#include <gtest/gtest.h>

#include "content/kit/ArenaBuilder.h"
#include "content/kit/Primitives.h"
#include "content/scenes/HudOverlays.h"
#include "content/scenes/UiPieces.h"
#include "content/templates/ZombieTemplates.h"
#include "engine/core/Core.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RawImage.h"

using namespace gw;
using namespace gw::content;

namespace {

struct HudOverlaysTest : testing::Test {
    // Each test gets its own engine, which is constructed before SetUp creates the canvas in it.
    Engine engine;
    GameObject* canvas = nullptr;
    void SetUp() override { canvas = UiPieces::canvas("Canvas"); }

    // Returns null when the character has no such child, so callers assert on it before use.
    static Camera* mapCamera(GameObject& follow) {
        Transform* t = follow.transform().Find("MinimapCamera");
        return t ? t->gameObject()->GetComponent<Camera>() : nullptr;
    }
};

TEST_F(HudOverlaysTest, the_minimap_looks_down_from_each_character_and_frames_every_marker_it_can_hold) {
    GameObject* first = GameObject::Create("Character1");
    GameObject* second = GameObject::Create("Character2");
    // The inactive character must receive its camera too, since it may be the one that is played.
    second->SetActive(false);
    GameObject* panel = buildMinimap(*canvas, {first, second});
    ASSERT_NE(panel, nullptr);
    auto* picture = panel->GetComponentInChildren<RawImage>();
    ASSERT_NE(picture, nullptr);
    ASSERT_TRUE(picture->texture);
    EXPECT_TRUE(picture->texture->renderTarget);
    EXPECT_FALSE(picture->raycastTarget);

    for (GameObject* who : {first, second}) {
        Camera* cam = mapCamera(*who);
        ASSERT_NE(cam, nullptr) << who->name;
        EXPECT_EQ(cam->targetTexture, picture->texture) << "both draw the one picture; only the active one does";
        // Equality, not a bit test: the map camera may draw the marker layer and nothing else.
        EXPECT_EQ(cam->cullingMask, 1u << kMapMarkerLayer);
        EXPECT_NE(cam->gameObject()->tag, "MainCamera");
    }

    // Standing somewhere and turned to face +X: the map turns with the player.
    first->transform().position({5, 0, 3});
    // A yaw of 90 degrees turns forward to +X, so the player's right becomes -Z. That is why the
    // probe points below use +X for ahead and -Z for right.
    first->transform().eulerAngles({0, 90, 0});
    Camera* cam = mapCamera(*first);
    EXPECT_NEAR(glm::dot(cam->transform().forward(), glm::vec3(0, -1, 0)), 1.f, 1e-4f);
    const glm::vec3 at = first->transform().position();
    // Markers are held within 10 m of the player; each edge of that ring is in view.
    const glm::vec3 ahead = cam->WorldToViewportPoint(at + glm::vec3(10, 0, 0));
    const glm::vec3 right = cam->WorldToViewportPoint(at + glm::vec3(0, 0, -10));
    const glm::vec3 behind = cam->WorldToViewportPoint(at + glm::vec3(-10, 0, 0));
    const glm::vec3 here = cam->WorldToViewportPoint(at);
    EXPECT_NEAR(here.x, 0.5f, 1e-3f);
    EXPECT_NEAR(here.y, 0.5f, 1e-3f);
    EXPECT_NEAR(ahead.x, 0.5f, 1e-3f);
    // Viewport coordinates run from 0 to 1 with 0.5 in the middle. If the view reaches 11 m from
    // its centre, a point 10 m ahead lands at 0.5 + 10 / 22, about 0.95. The limits 0.9 and 1 thus
    // accept a reach between 10 and 12.5 m.
    EXPECT_GT(ahead.y, 0.9f);
    EXPECT_LT(ahead.y, 1.f);
    EXPECT_GT(right.x, 0.9f);
    EXPECT_LT(right.x, 1.f);
    EXPECT_LT(behind.y, 0.1f);
    EXPECT_GT(behind.y, 0.f);
    // The z value is the depth from the camera; outside the two clip planes a marker would not be
    // drawn even if it lies inside the frame.
    EXPECT_GT(ahead.z, cam->nearClipPlane);
    EXPECT_LT(ahead.z, cam->farClipPlane);
}

TEST_F(HudOverlaysTest, the_minimap_floor_draws_the_arena_floor_and_walls_on_the_marker_layer_only) {
    GameObject* arena = ArenaBuilder::root(*GameObject::Create("Environment"), "Arena");
    ArenaBuilder::floor(*arena, {20, 16}, 2, Color::white(), Color::black());
    // The wall is 0.3 thick and centred on the floor's edge at x 10, so its outer face lies at 10
    // + 0.15 = 10.15, the maximum expected below.
    ArenaBuilder::wall(*arena, "WallEast", Primitives::box({0.3f, 3, 16}), {10, 1.5f, 0});
    // Called after the floor and wall are in place, as the picture is made from what the arena
    // already holds.
    GameObject* map = buildMinimapFloor(*arena);
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->layer, kMapMarkerLayer);
    EXPECT_EQ(map->transform().parent(), &arena->transform());
    const auto* mr = map->GetComponent<MeshRenderer>();
    ASSERT_NE(mr, nullptr);
    ASSERT_TRUE(mr->mesh);
    const Bounds& b = mr->mesh->bounds;
    EXPECT_NEAR(b.min.x, -10, 0.01f);
    EXPECT_NEAR(b.max.x, 10.15f, 0.01f) << "the wall's footprint reaches past the floor";
    EXPECT_NEAR(b.min.z, -8, 0.01f);
    EXPECT_NEAR(b.max.z, 8, 0.01f);
    EXPECT_LT(b.max.y, 0.f) << "under the markers";
    EXPECT_FALSE(mr->material()->fog);  // the map camera is far above the fog's reach
}

TEST_F(HudOverlaysTest, the_assault_sight_starts_hidden_behind_the_controls_and_takes_no_touch) {
    // Gives the canvas a child beforehand, so that index 0 proves the sight was moved behind it
    // and not merely added first.
    UiPieces::text(*canvas, "Text_Timer", "", {0.5f, 1}, {0, 0}, {100, 40}, 20);
    GameObject* sight = buildAssaultZoomOverlay(*canvas);
    ASSERT_NE(sight, nullptr);
    EXPECT_FALSE(sight->activeSelf());
    EXPECT_EQ(sight->transform().GetSiblingIndex(), 0);
    // The sight itself is inactive, so the search must include inactive objects to find its
    // graphics.
    const auto graphics = sight->GetComponentsInChildren<Graphic>(true);
    // Keeps the loop below from passing on an empty list.
    EXPECT_FALSE(graphics.empty());
    for (const Graphic* g : graphics) EXPECT_FALSE(g->raycastTarget) << g->gameObject()->name;
}

}  // namespace
