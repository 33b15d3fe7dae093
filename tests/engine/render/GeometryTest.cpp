// Culling, light choice, static merging and winding: the renderer's CPU-side
// decisions, checked without a GL context.
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Frustum.h"
#include "engine/render/GpuResources.h"
#include "engine/render/LightSelector.h"
#include "engine/render/MeshPrimitives.h"
#include "engine/render/StaticBatcher.h"

using namespace gw;

namespace {

// half is half the edge length: cube({0, 0, 10}, 1) spans 9 to 11 in z.
Bounds cube(glm::vec3 c, float half) { return {c - glm::vec3(half), c + glm::vec3(half)}; }

glm::mat4 lookingAlongZ() {
    // A camera at the origin looking down +Z, 60 degrees, square.
    const glm::mat4 view = glm::lookAtLH(glm::vec3(0), glm::vec3(0, 0, 1), glm::vec3(0, 1, 0));
    // The view is applied before the projection, as glm multiplies column vectors. At depth 10 the
    // visible half-width is 10 x tan(30°) = 5.77, which the cases below are measured against.
    return glm::perspectiveLH_NO(glm::radians(60.f), 1.f, 0.1f, 100.f) * view;
}

// The normals point to -z while the cross product of the edges points to +z. The mirror and
// winding tests rely on that relation.
MeshPtr triangleMesh() {
    auto m = std::make_shared<Mesh>();
    const glm::vec3 n{0, 0, -1};
    m->vertices = {{{0, 0, 0}, n, {0, 0}, glm::vec4(1)}, {{1, 0, 0}, n, {1, 0}, glm::vec4(1)},
                   {{0, 1, 0}, n, {0, 1}, glm::vec4(1)}};
    m->indices = {0, 1, 2};
    m->recalculateBounds();
    return m;
}

}  // namespace

TEST(Frustum, keeps_boxes_in_view_and_drops_those_wholly_outside) {
    const Frustum f(lookingAlongZ());
    // The straddling box reaches from x = -7.2 to -5.2 and the view ends at -5.77 at depth 10, so
    // part of it can be seen and it must be kept.
    struct Case {
        const char* what;
        Bounds box;
        bool visible;
    } cases[] = {
        {"straight ahead", cube({0, 0, 10}, 1), true},
        {"behind the camera", cube({0, 0, -10}, 1), false},
        {"far off to the right", cube({50, 0, 10}, 1), false},
        {"above the top plane", cube({0, 40, 10}, 1), false},
        {"past the far plane", cube({0, 0, 150}, 1), false},
        {"straddling the left edge", cube({-6.2f, 0, 10}, 1), true},
        {"around the camera itself", cube({0, 0, 0}, 1), true},
    };
    for (const auto& c : cases) EXPECT_EQ(f.intersects(c.box), c.visible) << c.what;
}

TEST(Frustum, a_rotated_box_gets_the_box_that_holds_every_corner) {
    const Bounds unit = cube({0, 0, 0}, 1);
    // Read from right to left: scale, turn, then move. In x the half-size becomes (2 + 1) x
    // cos(45°) = 2.12 around 5.
    const glm::mat4 m = glm::translate(glm::mat4(1), glm::vec3(5, 0, 0)) *
                        glm::rotate(glm::mat4(1), glm::radians(45.f), glm::vec3(0, 1, 0)) *
                        glm::scale(glm::mat4(1), glm::vec3(2, 1, 1));
    const Bounds w = Frustum::transformBounds(unit, m);
    for (int i = 0; i < 8; ++i) {
        // The three low bits of i choose the signs of x, y and z, which gives all eight corners.
        const glm::vec3 corner{i & 1 ? 1 : -1, i & 2 ? 1 : -1, i & 4 ? 1 : -1};
        const glm::vec3 p = glm::vec3(m * glm::vec4(corner, 1));
        for (int a = 0; a < 3; ++a) {
            EXPECT_LE(w.min[a], p[a] + 1e-4f);
            EXPECT_GE(w.max[a], p[a] - 1e-4f);
        }
    }
    EXPECT_NEAR(w.center().x, 5, 1e-5);
    EXPECT_NEAR(w.max.y, 1, 1e-5);  // the rotation is about y: height unchanged
}

TEST(LightSelector, falls_off_smoothly_to_nothing_at_the_range) {
    // At half the range the expected value is (1 - 0.5²)² = 0.5625. A range of 0 must give 0 and
    // not a division by zero.
    struct Case {
        float distance, range, expected;
    } cases[] = {{0, 10, 1}, {10, 10, 0}, {12, 10, 0}, {5, 10, 0.5625f}, {1, 0, 0}};
    for (const auto& c : cases)
        EXPECT_NEAR(LightSelector::falloff(c.distance, c.range), c.expected, 1e-5) << c.distance << " of " << c.range;
}

TEST(LightSelector, picks_the_strongest_lights_that_reach_the_object_first) {
    const Bounds box = cube({0, 0, 0}, 1);
    std::vector<PointLightData> lights = {
        {{20, 0, 0}, {1, 1, 1}, 5},   // out of reach
        {{3, 0, 0}, {1, 1, 1}, 10},   // near
        {{6, 0, 0}, {1, 1, 1}, 10},   // further
        {{3, 0, 0}, {0, 0, 0}, 10},   // black: lights nothing
        {{0, 8, 0}, {4, 0, 0}, 10},   // further still, but bright
    };
    // The result holds indices into lights. With distance taken to the box's surface and
    // brightness from the strongest channel, light 4 is 7 away and scores 4 x (1 - 0.49)² = 1.04,
    // ahead of 0.92 for light 1 and 0.56 for light 2.
    const std::vector<int> picked = LightSelector::pick(lights, box);
    EXPECT_EQ(picked, (std::vector<int>{4, 1, 2}));  // four times as bright outweighs nearer
}

TEST(LightSelector, a_light_inside_a_large_floor_counts_as_at_it) {
    const Bounds floor{{-50, -0.1f, -50}, {50, 0, 50}};
    // The light is some 56 units from the floor's centre but 1 above its surface, within its range
    // of 3, so the distance must go to the nearest point of the box.
    const std::vector<PointLightData> lights = {{{40, 1, 40}, {1, 1, 1}, 3}};
    EXPECT_EQ(LightSelector::pick(lights, floor).size(), 1u);
}

TEST(LightSelector, never_hands_the_shader_more_than_it_takes) {
    // The lights are identical, so strength cannot order them and the cut must keep the first
    // ones.
    std::vector<PointLightData> lights(20, PointLightData{{0, 0, 0}, {1, 1, 1}, 10});
    const std::vector<int> picked = LightSelector::pick(lights, cube({0, 0, 0}, 1));
    ASSERT_EQ(int(picked.size()), LightSelector::kMaxPointLights);
    for (int i = 0; i < LightSelector::kMaxPointLights; ++i) EXPECT_EQ(picked[size_t(i)], i);  // ties in scene order
}

TEST(StaticBatcher, merges_by_material_and_layer_into_world_space) {
    auto mesh = triangleMesh();
    auto red = Material::create("red", Color::red()), green = Material::create("green", Color::green());
    const glm::mat4 right = glm::translate(glm::mat4(1), glm::vec3(2, 0, 0));
    StaticBatcher b;
    // Each source gives mesh, material, matrix, layer and identity. Red is on two layers, so four
    // sources make three batches.
    ASSERT_TRUE(b.update({{mesh.get(), red, glm::mat4(1), 0, 1},
                          {mesh.get(), red, right, 0, 2},
                          {mesh.get(), green, glm::mat4(1), 0, 3},
                          {mesh.get(), red, glm::mat4(1), 5, 4}}));
    ASSERT_EQ(b.batches().size(), 3u);
    const auto& reds = b.batches()[0];
    EXPECT_EQ(reds.material, red);
    EXPECT_EQ(reds.sourceCount, 2);
    EXPECT_EQ(reds.mesh->indices, (std::vector<uint32_t>{0, 1, 2, 3, 4, 5}));
    // Each copy adds three vertices, so vertex 4 is vertex 1 of the second copy: (1, 0, 0) moved
    // by 2 in x.
    EXPECT_EQ(reds.mesh->vertices[4].position, glm::vec3(3, 0, 0));
    EXPECT_EQ(reds.mesh->bounds.max, glm::vec3(3, 1, 0));
    EXPECT_EQ(b.batches()[2].layer, 5);
}

TEST(StaticBatcher, rebuilds_only_when_its_sources_change) {
    auto mesh = triangleMesh();
    auto mat = Material::create("m", Color::white());
    StaticBatcher b;
    // update() returns whether it rebuilt. A new identity, the last field, must be enough to cause
    // that even when nothing else in the source differs.
    std::vector<StaticBatchSource> sources = {{mesh.get(), mat, glm::mat4(1), 0, 7}};
    EXPECT_TRUE(b.update(sources));
    EXPECT_FALSE(b.update(sources));
    sources[0].identity = 8;  // moved, or its mesh changed
    EXPECT_TRUE(b.update(sources));
    // An empty list differs from the one before, so it counts as a change and clears the old
    // batch.
    EXPECT_TRUE(b.update({}));
    EXPECT_TRUE(b.batches().empty());
}

TEST(StaticBatcher, far_apart_objects_land_in_separate_batches) {
    auto mesh = triangleMesh();
    auto mat = Material::create("m", Color::white());
    // Material and layer are the same, so distance alone must keep the two apart.
    const glm::mat4 far = glm::translate(glm::mat4(1), glm::vec3(StaticBatcher::kCellSize * 3, 0, 0));
    StaticBatcher b;
    b.update({{mesh.get(), mat, glm::mat4(1), 0, 1}, {mesh.get(), mat, far, 0, 2}});
    EXPECT_EQ(b.batches().size(), 2u);
}

TEST(StaticBatcher, a_mesh_that_spans_cells_is_cut_between_them_triangle_by_triangle) {
    // Two triangles sharing an edge near the origin and one three cells away, in one mesh.
    auto m = std::make_shared<Mesh>();
    const glm::vec3 n{0, 1, 0};
    const float far = StaticBatcher::kCellSize * 3;
    m->vertices = {{{1, 1, 1}, n, {}, glm::vec4(1)}, {{2, 1, 1}, n, {}, glm::vec4(1)}, {{1, 1, 2}, n, {}, glm::vec4(1)},
                   {{2, 1, 2}, n, {}, glm::vec4(1)}, {{far, 1, 1}, n, {}, glm::vec4(1)}, {{far + 1, 1, 1}, n, {}, glm::vec4(1)},
                   {{far, 1, 2}, n, {}, glm::vec4(1)}};
    // The first two triangles use vertices 0 to 3 and the third uses 4 to 6, so no vertex is
    // needed on both sides of the cut.
    m->indices = {0, 2, 1, 1, 2, 3, 4, 6, 5};
    m->recalculateBounds();
    StaticBatcher b;
    b.update({{m.get(), Material::create("m", Color::white()), glm::mat4(1), 0, 1}});
    ASSERT_EQ(b.batches().size(), 2u);
    const Mesh& near = *b.batches()[0].mesh;
    EXPECT_EQ(near.indices.size(), 6u);
    EXPECT_EQ(near.vertices.size(), 4u);  // the shared corners copied once
    EXPECT_LT(near.bounds.max.x, 3.f);
    EXPECT_EQ(b.batches()[1].mesh->indices.size(), 3u);
    // The single source counts once in each batch that holds a part of it.
    EXPECT_EQ(b.batches()[0].sourceCount + b.batches()[1].sourceCount, 2);
}

TEST(StaticBatcher, a_mirrored_object_keeps_its_faces_outward) {
    auto mesh = triangleMesh();
    auto mat = Material::create("m", Color::white());
    StaticBatcher b;
    // A negative scale reverses the winding while the normal stays -z, so the merged triangle
    // needs its indices reordered.
    b.update({{mesh.get(), mat, glm::scale(glm::mat4(1), glm::vec3(-1, 1, 1)), 0, 1}});
    const Mesh& out = *b.batches()[0].mesh;
    ASSERT_EQ(out.indices.size(), 3u);
    const glm::vec3 a = out.vertices[out.indices[0]].position, c = out.vertices[out.indices[1]].position,
                    d = out.vertices[out.indices[2]].position;
    const glm::vec3 n = out.vertices[out.indices[0]].normal;
    EXPECT_EQ(n, glm::vec3(0, 0, -1));
    // Wound to agree with its normal, as it was before the mirror.
    const Mesh& in = *mesh;
    const glm::vec3 before = glm::cross(in.vertices[1].position - in.vertices[0].position, in.vertices[2].position - in.vertices[0].position);
    // In the source, cross product and normal give a dot of -1. The product is positive when the
    // merged triangle has the same sign; without the reordering it would be 1 x -1.
    EXPECT_GT(glm::dot(glm::cross(c - a, d - a), n) * glm::dot(before, in.vertices[0].normal), 0.f);
}

TEST(Winding, triangles_are_turned_to_agree_with_their_normals) {
    auto m = triangleMesh();  // faces -z, towards a camera looking down +z
    const std::vector<uint32_t> forFront = GpuResources::orientedIndices(*m);
    for (auto& v : m->vertices) v.normal = {0, 0, 1};
    const std::vector<uint32_t> forBack = GpuResources::orientedIndices(*m);
    // Seen from -z the first winds counter-clockwise on screen (GL's front);
    // the second must be the other way round.
    EXPECT_EQ(forFront, (std::vector<uint32_t>{0, 1, 2}));
    EXPECT_EQ(forBack, (std::vector<uint32_t>{0, 2, 1}));
}

// Index 9 has no vertex to read, so the triangle's facing cannot be worked out and its order must
// come back unchanged.
TEST(Winding, an_index_past_the_vertices_is_left_alone) {
    auto m = triangleMesh();
    m->indices = {0, 1, 9};
    EXPECT_EQ(GpuResources::orientedIndices(*m), m->indices);
}

TEST(CameraViewport, a_viewport_rect_maps_screen_points_into_its_own_corner) {
    Engine engine;
    GameObject* go = GameObject::Create("cam");
    auto* cam = go->AddComponent<Camera>();
    cam->targetTexture = Texture::createRenderTarget("t", 400, 200);
    // rect is in fractions of the target: half of 400 x 200 is a 200 x 200 square, hence aspect 1,
    // with its centre at pixel (300, 100).
    cam->rect = {0.5f, 0, 0.5f, 1};  // the right half
    EXPECT_EQ(cam->pixelRect(), glm::vec4(200, 0, 200, 200));
    EXPECT_FLOAT_EQ(cam->aspect(), 1.f);
    const Ray centre = cam->ScreenPointToRay({300, 100});
    EXPECT_NEAR(centre.direction.z, 1.f, 1e-4);
    // The way back: a point straight ahead must land on the same pixel, with z holding its
    // distance from the camera.
    const glm::vec3 back = cam->WorldToScreenPoint(glm::vec3(0, 0, 5));
    EXPECT_NEAR(back.x, 300, 1e-3);
    EXPECT_NEAR(back.y, 100, 1e-3);
    EXPECT_NEAR(back.z, 5, 1e-4);
}

TEST(MeshPrimitives, faces_point_outwards_and_bounds_hold_the_shape) {
    // The sphere's 48 triangles are 4 x 6 cells of two each.
    struct Case {
        const char* what;
        MeshPtr mesh;
        glm::vec3 half;
        size_t triangles;
    } cases[] = {
        {"box", MeshPrimitives::box({2, 4, 6}), {1, 2, 3}, 12},
        {"sphere", MeshPrimitives::sphere(1.5f, 4, 6), {1.5f, 1.5f, 1.5f}, 48},
    };
    for (const auto& c : cases) {
        const Mesh& m = *c.mesh;
        EXPECT_EQ(m.indices.size(), c.triangles * 3) << c.what;
        EXPECT_NEAR(m.bounds.max.y, c.half.y, 1e-4) << c.what;
        EXPECT_NEAR(m.bounds.min.x, -c.half.x, 1e-4) << c.what;
        // Both shapes are convex and centred on the origin, so the vector to a triangle's centre
        // points outwards, and a normal with a positive dot product does too.
        for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
            const glm::vec3 centre = (m.vertices[m.indices[i]].position + m.vertices[m.indices[i + 1]].position +
                                      m.vertices[m.indices[i + 2]].position) / 3.f;
            EXPECT_GT(glm::dot(centre, m.vertices[m.indices[i]].normal), 0) << c.what << " triangle " << i / 3;
        }
    }
}
