// The renderer on a real GL context: a hidden window, on Xvfb when the
// suite runs under ctest; skipped where no display can be opened.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/device/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshPrimitives.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderSystem.h"
#include "tests/render_gl/OffscreenSurface.h"
#include "tests/support/TempDir.h"

using namespace gw;

namespace {

// Several tests hold pixel positions worked out from this size, such as a clip rect starting at
// 48, half the width. Changing it means changing them as well.
constexpr int kW = 96, kH = 64;

MeshPtr cube(float size = 1) { return MeshPrimitives::box(glm::vec3(size)); }

MaterialPtr unlit(Color c) {
    auto m = Material::create("unlit", c);
    m->unlit = true;
    return m;
}

struct Rgb {
    int r, g, b;
};

// Each test places objects, calls draw() and reads back pixels and the renderer's counts. The
// camera stands at z -5 and looks along +z, so the visible face of a unit cube at the origin is at
// z -0.5.
struct RenderSystemTest : testing::Test {
    std::shared_ptr<GLSurface> surface;
    std::unique_ptr<Engine> engine;
    RenderSystem* renderer = nullptr;
    Camera* camera = nullptr;
    std::vector<uint8_t> pixels;
    int w = 0, h = 0;

    void SetUp() override { open(false); }
    // Kept apart from SetUp so that a test can reopen the fixture on another kind of context. The
    // skip returns from this function alone, so a test that calls it must look at the surface
    // itself before going on.
    void open(bool gles) {
        surface = test::openOffscreen(kW, kH, gles);
        if (!surface) GTEST_SKIP() << "no display to open a GL context on";
        RenderSettings::fog = false;
        // Without ambient light a lit surface is black until a test adds a source, so each colour
        // can be traced to its light.
        RenderSettings::ambientLight = Color::black();
        engine = std::make_unique<Engine>();
        renderer = engine->addSystem<RenderSystem>(surface);
        GameObject* go = GameObject::Create("Main Camera");
        go->transform().position({0, 0, -5});
        camera = go->AddComponent<Camera>();
        // Blue marks the places where nothing was drawn.
        camera->backgroundColor = Color{0, 0, 1, 1};
    }
    // These settings are shared by the whole process; without the reset, one test's fog or ambient
    // light would reach the next.
    void TearDown() override { RenderSettings::reset(); }

    MeshRenderer* place(glm::vec3 pos, MaterialPtr mat, MeshPtr mesh = cube()) {
        GameObject* go = GameObject::Create("thing");
        go->transform().position(pos);
        return go->AddComponent<MeshRenderer>(std::move(mesh), std::move(mat));
    }
    // Runs a whole frame and then copies the screen, so the pixels and counts read afterwards
    // belong to the same frame.
    void draw() {
        engine->frame();
        pixels = renderer->capture(w, h);
        ASSERT_EQ(w, kW);
        ASSERT_EQ(h, kH);
    }
    // Row 0 is the bottom of the picture, so kH - 1 is the top row.
    Rgb at(int x, int y) const {
        const uint8_t* p = &pixels[(size_t(y) * size_t(w) + size_t(x)) * 4];
        return {p[0], p[1], p[2]};
    }
    Rgb centre() const { return at(w / 2, h / 2); }
};

// A macro, so that a failure is reported at the line of the test using it. The pixel is evaluated
// once, and each channel may be off by 3 of 255 for rounding.
#define EXPECT_RGB_NEAR(actual, R, G, B)      \
    do {                                      \
        const Rgb px_ = (actual);             \
        EXPECT_NEAR(px_.r, R, 3) << "red";    \
        EXPECT_NEAR(px_.g, G, 3) << "green";  \
        EXPECT_NEAR(px_.b, B, 3) << "blue";   \
    } while (0)

}  // namespace

TEST_F(RenderSystemTest, a_box_in_view_is_drawn_over_the_clear_colour) {
    place({0, 0, 0}, unlit(Color::white()));
    draw();
    EXPECT_RGB_NEAR(centre(), 255, 255, 255);
    EXPECT_RGB_NEAR(at(1, 1), 0, 0, 255);
    EXPECT_EQ(renderer->stats().drawCalls, 1);
    // Six faces of two triangles each.
    EXPECT_EQ(renderer->stats().triangles, 12);
    EXPECT_EQ(renderer->stats().cameras, 1);
}

TEST_F(RenderSystemTest, layers_outside_the_culling_mask_and_boxes_outside_the_view_are_skipped) {
    MeshRenderer* hidden = place({0, 0, 0}, unlit(Color::white()));
    hidden->gameObject()->layer = 3;
    // Every layer but 3, the one the first box was just moved to.
    camera->cullingMask = ~(1u << 3);
    place({0, 0, -20}, unlit(Color::white()));  // behind the camera
    draw();
    EXPECT_RGB_NEAR(centre(), 0, 0, 255);
    EXPECT_EQ(renderer->stats().drawCalls, 0);
    // Two boxes go undrawn but the count is 1: being left out by the mask and being out of view
    // are not both counted.
    EXPECT_EQ(renderer->stats().renderersCulled, 1);
}

TEST_F(RenderSystemTest, surfaces_take_light_from_the_sun_point_lights_and_their_own_glow) {
    auto white = Material::create("lit", Color::white());
    place({0, 0, 0}, white);
    draw();
    EXPECT_RGB_NEAR(centre(), 0, 0, 0);  // no light at all

    GameObject* lamp = GameObject::Create("lamp");
    // One unit in front of the face at z -0.5.
    lamp->transform().position({0, 0, -1.5f});
    auto* point = lamp->AddComponent<Light>();
    point->color = Color::red();
    point->range = 100;  // barely falls off over the box's face
    draw();
    EXPECT_GT(centre().r, 200);
    EXPECT_LT(centre().g, 10);

    // Each source is switched off before the next is tried, so the colour read belongs to one
    // source alone.
    point->enabled = false;
    GameObject* sun = GameObject::Create("sun");  // shines along +z, onto the face we see
    auto* dir = sun->AddComponent<Light>();
    dir->type = LightType::Directional;
    dir->color = Color::green();
    draw();
    EXPECT_RGB_NEAR(centre(), 0, 255, 0);

    dir->enabled = false;
    white->emission = Color{0, 0, 0.5f, 1};
    draw();
    // Half of 255, rounded: the emission reaches the screen without a gamma curve.
    EXPECT_RGB_NEAR(centre(), 0, 0, 128);
}

TEST_F(RenderSystemTest, fog_hides_what_is_past_its_end_and_alpha_lets_the_background_through) {
    MeshRenderer* box = place({0, 0, 0}, unlit(Color::white()));
    RenderSettings::fog = true;
    RenderSettings::fogColor = Color{1, 0, 0, 1};
    RenderSettings::fogStartDistance = 0;
    // The box's face is 4.5 from the camera, far past the end at 1, so the white box must come out
    // wholly in the fog's red.
    RenderSettings::fogEndDistance = 1;
    draw();
    // Off again before the second half, where fog would hide the blend being measured.
    RenderSettings::fog = false;
    EXPECT_RGB_NEAR(centre(), 255, 0, 0);

    auto glass = unlit(Color{1, 1, 1, 0.5f});
    glass->blend = BlendMode::Alpha;
    box->material(glass);
    draw();
    // Half white over blue: red and green are 0.5 × 255 + 0.5 × 0, about 128, while blue is 255
    // from both sides.
    EXPECT_RGB_NEAR(centre(), 128, 128, 255);
}

TEST_F(RenderSystemTest, static_boxes_of_one_material_cost_one_draw) {
    auto stone = unlit(Color::white());
    // All within one batching cell (the origin is a cell corner), in view.
    for (float x : {1.f, 2.5f, 4.f}) place({x, 1, 1}, stone)->isStatic = true;
    // In the same cell but of another material, so it cannot share the others' batch.
    place({2.5f, 2.5f, 1}, unlit(Color::red()))->isStatic = true;
    draw();
    EXPECT_EQ(renderer->stats().drawCalls, 2);
    EXPECT_EQ(renderer->stats().staticBatches, 2);
    // Four boxes of 12 triangles: batching lowers the number of draws, not of triangles.
    EXPECT_EQ(renderer->stats().triangles, 48);
}

TEST_F(RenderSystemTest, a_static_box_that_moves_is_drawn_on_its_own_from_then_on) {
    auto stone = unlit(Color::white());
    MeshRenderer* pushed = place({1, 1, 1}, stone);
    pushed->isStatic = true;
    place({2.5f, 1, 1}, stone)->isStatic = true;
    draw();
    ASSERT_EQ(renderer->stats().drawCalls, 1);
    pushed->transform().position({1, 1, 2});  // shoved by a zombie, say
    draw();
    // The counts are read after a second frame, so the test does not pin what the first frame
    // after the move costs.
    draw();
    EXPECT_FALSE(pushed->isStatic);
    // One draw for the batch, which now holds the box that stayed, and one for the moved box. The
    // 24 triangles show that the moved box is not also left behind in the batch.
    EXPECT_EQ(renderer->stats().drawCalls, 2);
    EXPECT_EQ(renderer->stats().staticBatches, 1);
    EXPECT_EQ(renderer->stats().triangles, 24);
}

TEST_F(RenderSystemTest, a_camera_with_a_target_texture_draws_into_it_first) {
    auto target = Texture::createRenderTarget("minimap", 32, 32);
    // White, so the texture's colour reaches the screen unchanged.
    auto screen = unlit(Color::white());
    screen->texture = target;
    place({0, 0, 0}, screen, cube(3));
    GameObject* above = GameObject::Create("minimap camera");  // made last, drawn first by depth
    // Far above the box, so the texture receives just this camera's green clear.
    above->transform().position({0, 50, 0});
    auto* mapCam = above->AddComponent<Camera>();
    mapCam->targetTexture = target;
    mapCam->backgroundColor = Color{0, 1, 0, 1};
    // The lower depth goes first. Were the main camera drawn before it, the box would show the
    // texture as it was before the green clear.
    mapCam->depth = -1;
    draw();
    EXPECT_RGB_NEAR(centre(), 0, 255, 0);
    EXPECT_EQ(renderer->stats().cameras, 2);
}

TEST_F(RenderSystemTest, the_interface_pass_draws_in_pixels_from_the_lower_left_within_clip_rects) {
    renderer->setInterfaceSource([](UIDrawList& list) {
        auto quad = [&](glm::vec2 lo, glm::vec2 hi, glm::vec4 color, bool clip, glm::vec4 rect) {
            // Indices count from the start of the shared vertex list, so each quad adds the number
            // of vertices already there. The second quad has base 4 and first index 6, and its
            // indices are 4, 5, 6, 4, 6, 7.
            const auto base = uint32_t(list.vertices.size());
            const auto first = uint32_t(list.indices.size());
            list.vertices.push_back({lo, {0, 0}, color});
            list.vertices.push_back({{hi.x, lo.y}, {1, 0}, color});
            list.vertices.push_back({hi, {1, 1}, color});
            list.vertices.push_back({{lo.x, hi.y}, {0, 1}, color});
            for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) list.indices.push_back(base + i);
            UIDrawCommand cmd;
            cmd.firstIndex = first;
            cmd.indexCount = 6;
            cmd.clip = clip;
            cmd.clipRect = rect;
            list.commands.push_back(cmd);
        };
        quad({0, 0}, {20, 20}, {0, 1, 0, 1}, false, {});
        // The quad spans the full width from row 40 up. The clip rect is a corner and a size, so
        // it keeps columns 48 to 95, the right half.
        quad({0, 40}, {float(kW), float(kH)}, {1, 0, 0, 1}, true, {48, 0, 48, 64});
    });
    draw();
    EXPECT_RGB_NEAR(at(5, 5), 0, 255, 0);
    EXPECT_RGB_NEAR(at(5, kH - 5), 0, 0, 255);      // clipped away
    EXPECT_RGB_NEAR(at(kW - 5, kH - 5), 255, 0, 0);  // inside the clip rect
    EXPECT_EQ(renderer->stats().drawCalls, 2);
}

TEST_F(RenderSystemTest, a_window_narrower_than_the_minimum_aspect_draws_the_game_in_a_band_between_black_bars) {
    // 96×64 is 1.5:1; at 2:1 the game keeps a 96×48 band, 8 pixels from the bottom.
    Screen::minimumAspect(2.f);
    // The screen reports the band's height, 96 / 2, not the window's 64.
    ASSERT_EQ(Screen::height(), 48);
    place({0, 0, 0}, unlit(Color::white()));
    renderer->setInterfaceSource([](UIDrawList& list) {
        list.vertices = {{{0, 0}, {0, 0}, {1, 0, 0, 1}}, {{10, 0}, {1, 0}, {1, 0, 0, 1}}, {{10, 10}, {1, 1}, {1, 0, 0, 1}},
                         {{0, 10}, {0, 1}, {1, 0, 0, 1}}};
        list.indices = {0, 1, 2, 0, 2, 3};
        UIDrawCommand cmd;
        cmd.indexCount = 6;
        cmd.clip = true;
        cmd.clipRect = {0, 0, 5, 48};  // in the band's pixels too
        list.commands.push_back(cmd);
    });
    draw();
    // TearDown resets the render settings and not the screen, so the aspect is put back here. The
    // pixels are already copied.
    Screen::minimumAspect(0);
    EXPECT_RGB_NEAR(at(kW - 2, 2), 0, 0, 0);  // the bars
    EXPECT_RGB_NEAR(at(kW - 2, kH - 2), 0, 0, 0);
    EXPECT_RGB_NEAR(at(kW - 2, 10), 0, 0, 255);  // the camera's clear, inside the band
    EXPECT_RGB_NEAR(at(kW - 2, kH - 10), 0, 0, 255);
    // Half of the band's 48 rows above its lower edge at 8.
    EXPECT_RGB_NEAR(at(w / 2, 8 + 24), 255, 255, 255);  // the box, at the band's centre
    EXPECT_RGB_NEAR(at(2, 10), 255, 0, 0);  // the interface from the band's corner
    // Inside the quad, which is 10 wide, but past the clip's width of 5.
    EXPECT_RGB_NEAR(at(7, 10), 0, 0, 255);  // clipped in the band's pixels
    // Below the band. An interface placed from the window's corner would turn this red.
    EXPECT_RGB_NEAR(at(2, 4), 0, 0, 0);
}

TEST_F(RenderSystemTest, the_gl_copy_follows_the_mesh_version_and_dies_with_the_mesh) {
    MeshRenderer* r = place({0, 0, 0}, unlit(Color::white()));
    draw();
    EXPECT_EQ(renderer->resources().meshCount(), 1u);
    // Six indices leave two triangles. The change is announced by markChanged(), which is what
    // makes the renderer refresh its copy.
    r->mesh->indices.resize(6);
    r->mesh->markChanged();
    draw();
    EXPECT_EQ(renderer->stats().triangles, 2);
    // The count can fall to 0 only if this was the last owner, so the test must not keep a MeshPtr
    // of its own.
    r->mesh.reset();
    draw();
    EXPECT_EQ(renderer->resources().meshCount(), 0u);
}

TEST_F(RenderSystemTest, a_screenshot_is_a_png_of_the_screen) {
    place({0, 0, 0}, unlit(Color::white()));
    engine->frame();
    test::TempDir dir;
    const auto path = dir.path() / "shot.png";
    ASSERT_TRUE(renderer->saveScreenshot(path));
    // Checks that something was written; the picture itself is not compared.
    EXPECT_GT(std::filesystem::file_size(path), 100u);
}

TEST_F(RenderSystemTest, the_same_shaders_draw_on_a_gles_context) {
    // The engine goes first because its renderer uses the context, and both are gone before the
    // new context is opened.
    engine.reset();
    surface.reset();
    open(true);
    if (!surface || !surface->isES()) GTEST_SKIP() << "no GLES 3.0 context here";
    place({0, 0, 0}, Material::create("lit", Color::white()));
    // A sun and a point lamp together take both kinds of light through the shaders on this
    // context.
    GameObject* sun = GameObject::Create("sun");
    auto* dir = sun->AddComponent<Light>();
    dir->type = LightType::Directional;
    GameObject* lamp = GameObject::Create("lamp");
    lamp->transform().position({0, 0, -1.5f});
    lamp->AddComponent<Light>()->range = 100;
    draw();
    // A shader that fails to compile is reported in the log, so the log is searched as well as the
    // picture.
    EXPECT_FALSE(Log::capturedContains("does not compile"));
    EXPECT_RGB_NEAR(centre(), 255, 255, 255);
}

TEST_F(RenderSystemTest, textures_tint_the_surface_follow_their_version_and_die_with_their_owner) {
    auto tex = Texture::create("checker", 2, 2);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x) tex->setPixel(x, y, 255, 0, 0);
    tex->filter = FilterMode::Point;
    auto mat = unlit(Color::white());
    mat->texture = tex;
    place({0, 0, 0}, mat, cube(3));
    draw();
    EXPECT_RGB_NEAR(centre(), 255, 0, 0);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x) tex->setPixel(x, y, 0, 255, 0);
    // Writing pixels alone does not tell the renderer; this call marks the texture as changed so
    // that the new colour is uploaded.
    tex->markChanged();
    draw();
    EXPECT_RGB_NEAR(centre(), 0, 255, 0);
    EXPECT_EQ(renderer->resources().textureCount(), 1u);
    // The material and the test each hold the texture, so both must let go before the renderer's
    // copy can be dropped on the next frame.
    mat->texture.reset();
    tex.reset();
    draw();
    EXPECT_EQ(renderer->resources().textureCount(), 0u);
    // Without a texture the material's own white is left.
    EXPECT_RGB_NEAR(centre(), 255, 255, 255);
}

TEST_F(RenderSystemTest, a_later_camera_that_clears_only_depth_draws_over_the_first) {
    place({0, 0, 0}, unlit(Color::white()));
    GameObject* hud = GameObject::Create("weapon camera");
    hud->transform().position({0, 0, -5});
    auto* second = hud->AddComponent<Camera>();
    second->depth = 1;
    second->clearFlags = CameraClearFlags::Depth;
    // Layer 8 belongs to this camera alone: the mask given to the first camera below takes it out
    // there, so the gun is drawn once.
    second->cullingMask = 1u << 8;
    second->rect = {0, 0, 0.5f, 1};  // the left half only
    MeshRenderer* gun = place({0, 0, 0}, unlit(Color::red()), cube(0.5f));
    gun->gameObject()->layer = 8;
    camera->cullingMask = ~(1u << 8);
    draw();
    EXPECT_RGB_NEAR(centre(), 255, 255, 255);  // the box; the gun is left of the split
    // The second view is 48 pixels wide, so its centre, where the gun sits, is at column 24.
    EXPECT_RGB_NEAR(at(w / 4, h / 2), 255, 0, 0);
    // This corner lies inside the second camera's half, so a colour clear by that camera would
    // show here.
    EXPECT_RGB_NEAR(at(2, 2), 0, 0, 255);  // the first camera's clear survives
    EXPECT_EQ(renderer->stats().cameras, 2);
}

TEST_F(RenderSystemTest, a_mesh_without_bounds_is_not_culled_as_a_point) {
    auto mesh = cube(2);
    // The mesh's box now spans z 9 to 11, which placement at -8 turns into 1 to 3, with its near
    // face 6 in front of the camera. The origin is 3 behind it, so culling by the empty bounds
    // would lose the box.
    for (auto& v : mesh->vertices) v.position += glm::vec3(0, 0, 10);  // all of it far from its origin
    mesh->bounds = {};
    place({0, 0, -8}, unlit(Color::white()), mesh);  // origin behind the camera, the box in front
    draw();
    EXPECT_RGB_NEAR(centre(), 255, 255, 255);
}

TEST_F(RenderSystemTest, a_skybox_camera_fades_from_its_background_overhead_to_the_fog_below) {
    camera->clearFlags = CameraClearFlags::Skybox;
    camera->backgroundColor = Color{0, 0, 0.2f, 1};
    RenderSettings::fog = true;
    RenderSettings::fogColor = Color{0.4f, 0.4f, 0.4f, 1};
    draw();
    RenderSettings::fog = false;
    const Rgb top = at(w / 2, h - 1), bottom = at(w / 2, 0);
    // 0.2 × 255 is 51 for the background's blue, and 0.4 × 255 is 102 for the fog's red at the
    // bottom.
    EXPECT_NEAR(top.b, 51, 4);
    EXPECT_LT(top.r, 6);
    EXPECT_NEAR(bottom.r, 102, 4);
    // Halfway up, some of the fog's red is already mixed in.
    EXPECT_GT(at(w / 2, h / 2).r, top.r);
}

TEST_F(RenderSystemTest, a_scaled_view_is_stretched_over_the_whole_screen_under_a_sharp_interface) {
    place({0, 0, 0}, unlit(Color::white()));
    renderer->setInterfaceSource([](UIDrawList& list) {
        for (glm::vec2 v : {glm::vec2(0, 0), glm::vec2(1, 0), glm::vec2(1, 1), glm::vec2(0, 1)}) list.vertices.push_back({v, {0, 0}, {0, 1, 0, 1}});
        for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) list.indices.push_back(i);
        UIDrawCommand cmd;
        cmd.indexCount = 6;
        list.commands.push_back(cmd);
    });
    // The view is now drawn at 48 by 32 and enlarged. An interface enlarged with it would spread
    // its one pixel over a 2 by 2 block and colour (1, 1) as well.
    renderer->renderScale(0.5f);
    draw();
    EXPECT_RGB_NEAR(centre(), 255, 255, 255);
    EXPECT_RGB_NEAR(at(kW - 2, kH - 2), 0, 0, 255);  // the clear reaches the far corner
    EXPECT_RGB_NEAR(at(0, 0), 0, 255, 0);            // one interface pixel, not stretched
    EXPECT_RGB_NEAR(at(1, 1), 0, 0, 255);
    // Back to full size on the same renderer, to show that the change can be undone.
    renderer->renderScale(1);
    draw();
    EXPECT_RGB_NEAR(centre(), 255, 255, 255);
}

TEST_F(RenderSystemTest, the_players_quality_sets_the_scale_until_one_is_fixed) {
    place({0, 0, 0}, unlit(Color::white()));
    // A quality picks the scale without counting as a fixed one, so the later change to Auto can
    // still raise it to 1.
    renderer->quality(Quality::Low, 30);
    draw();
    EXPECT_EQ(renderer->renderScale(), QualityGovernor::kMinScale);
    EXPECT_EQ(renderer->governor().frameCap(), 30);
    EXPECT_FALSE(renderer->scaleFixed());
    EXPECT_RGB_NEAR(centre(), 255, 255, 255);
    renderer->quality(Quality::Auto, 60);
    EXPECT_EQ(renderer->renderScale(), 1);
    renderer->renderScale(0.8f);
    // Several frames, so that an automatic adjustment would have the chance to move the scale if
    // fixing it had not worked.
    for (int i = 0; i < 5; ++i) draw();
    EXPECT_TRUE(renderer->scaleFixed());
    EXPECT_FLOAT_EQ(renderer->renderScale(), 0.8f);
}
