// The minimap drawn for real: its camera renders into the texture the
// interface shows in the corner. Skipped where no display can be opened.
#include <gtest/gtest.h>

#include "content/scenes/HudOverlays.h"
#include "content/scenes/UiPieces.h"
#include "content/templates/ZombieTemplates.h"
#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshPrimitives.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/UIBatcher.h"
#include "tests/render_gl/OffscreenSurface.h"

using namespace gw;

namespace {

constexpr int kW = 1280, kH = 720;  // the canvas's reference size: one pixel a unit

MaterialPtr unlit(Color c) {
    auto m = Material::create("unlit", c);
    m->unlit = true;
    return m;
}

struct MinimapTest : testing::Test {
    std::shared_ptr<GLSurface> surface;
    std::unique_ptr<Engine> engine;
    RenderSystem* renderer = nullptr;
    std::vector<uint8_t> pixels;
    int w = 0, h = 0;

    // The engine is declared after the surface, so it is destroyed first, while the fixture still
    // holds the context.
    void SetUp() override {
        surface = test::openOffscreen(kW, kH);
        if (!surface) GTEST_SKIP() << "no display to open a GL context on";
        RenderSettings::fog = false;
        engine = std::make_unique<Engine>();
        renderer = engine->addSystem<RenderSystem>(surface);
        renderer->setInterfaceSource(UIBatcher::build);
    }
    GameObject* box(const char* name, glm::vec3 at, glm::vec3 size, Color c, int layer) {
        GameObject* go = GameObject::Create(name);
        go->layer = layer;
        go->transform().position(at);
        go->AddComponent<MeshRenderer>(MeshPrimitives::box(size), unlit(c));
        return go;
    }
    glm::ivec3 at(int x, int y) const {  // from the lower-left corner
        // Four bytes a pixel, with the bottom row first.
        const uint8_t* p = &pixels[(size_t(y) * size_t(w) + size_t(x)) * 4];
        return {p[0], p[1], p[2]};
    }
};

}  // namespace

TEST_F(MinimapTest, the_corner_shows_the_markers_ahead_of_the_player_at_the_top_and_nothing_else) {
    GameObject* eye = GameObject::Create("Main Camera");
    eye->tag = "MainCamera";
    eye->transform().position({0, 1.6f, -8});
    auto* main = eye->AddComponent<Camera>();
    // With the marker layer taken out of the main view, red in the picture can come only from the
    // minimap.
    main->cullingMask &= ~(1u << content::kMapMarkerLayer);
    main->backgroundColor = Color(0, 0, 1, 1);

    GameObject* player = GameObject::Create("Character1");
    box("Marker", {0, 0, 6}, {1.2f, 0.05f, 1.2f}, Color::red(), content::kMapMarkerLayer);
    box("Crate", {-6, 0, 0}, {2, 2, 2}, Color::white(), 0);  // the world itself stays off the map
    GameObject* canvas = content::UiPieces::canvas("Canvas");
    content::buildMinimap(*canvas, *player);

    // A single frame has to both fill the map's texture and show it in the corner.
    engine->frame();
    pixels = renderer->capture(w, h);
    ASSERT_EQ(w, kW);
    ASSERT_EQ(h, kH);
    // The picture: 188 pixels square, centred 124 in from the left and 224 down.
    const int cx = 124, cy = kH - 224;
    // The 188 pixels span 22 metres, about 8.5 pixels a metre, so 6 metres come to 51 pixels. With
    // cy at 496, the marker is sampled at row 547, its mirror image at 445, and the crate at
    // column 73.
    const float perMetre = 188.f / 22.f;
    const glm::ivec3 marker = at(cx, cy + int(6 * perMetre));
    EXPECT_GT(marker.r, 200);
    EXPECT_LT(marker.g, 40);
    // The same distance behind the player must be empty; a map drawn upside down would show its
    // red here.
    const glm::ivec3 mirrored = at(cx, cy - int(6 * perMetre));
    EXPECT_LT(mirrored.r, 40) << "ahead is up, not down";
    const glm::ivec3 crate = at(cx - int(6 * perMetre), cy);
    // A white crate on the map would bring this sum close to 765.
    EXPECT_LT(crate.r + crate.g + crate.b, 60) << "only the marker layer is drawn";
    const glm::ivec3 arrow = at(cx, cy);
    EXPECT_GT(arrow.b, 150) << "the player's arrow in the middle";
    // The middle of the screen lies well outside the picture, which ends at column 218, so the
    // main camera's blue shows.
    const glm::ivec3 outside = at(kW / 2, kH / 2);
    EXPECT_GT(outside.b, 200) << "the main view fills the rest";
    // The main camera and the one that draws the map.
    EXPECT_EQ(renderer->stats().cameras, 2);
}
