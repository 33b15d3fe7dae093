/*
 * Sets up a small yard by hand that exercises separate renderer features in one view. Fog and
 * ambient light are global settings; the main camera, a directional light and a lantern follow,
 * then materials and the props that use them. A second camera draws into a texture that the
 * monitor's material shows, so that one texture object links the two.
 */
#include "content/scenes/RenderTestScene.h"

#include "engine/core/Core.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshPrimitives.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"

namespace gw::content {
namespace {

// Creates a root object with world position and rotation and hands it the mesh and material. Props
// count as static unless the caller passes false, as the spheres and the monitor do.
GameObject* place(const char* name, MeshPtr mesh, MaterialPtr mat, glm::vec3 pos, glm::vec3 euler = {0, 0, 0},
                  bool isStatic = true) {
    GameObject* go = GameObject::Create(name);
    go->transform().position(pos);
    go->transform().eulerAngles(euler);
    auto* r = go->AddComponent<MeshRenderer>(std::move(mesh), std::move(mat));
    r->isStatic = isStatic;
    return go;
}

}  // namespace

void buildRenderTestScene(Scene&) {
    RenderSettings::fog = true;
    RenderSettings::fogColor = Color{0.05f, 0.06f, 0.09f, 1};
    // The nearest prop, the upper crate, is about 8.4 units from the camera, so the fog begins
    // just in front of it.
    RenderSettings::fogStartDistance = 8.f;
    RenderSettings::fogEndDistance = 40.f;
    RenderSettings::ambientLight = Color{0.12f, 0.13f, 0.18f, 1};

    GameObject* camGo = GameObject::Create("Main Camera");
    camGo->tag = "MainCamera";
    camGo->transform().position({0, 3.2f, -9});
    camGo->transform().LookAt({0, 1, 0});
    auto* cam = camGo->AddComponent<Camera>();
    cam->clearFlags = CameraClearFlags::Skybox;
    cam->backgroundColor = Color{0.01f, 0.012f, 0.03f, 1};  // overhead; the fog colour at the horizon
    cam->fieldOfView = 55;

    GameObject* moon = GameObject::Create("Moon");
    moon->transform().eulerAngles({50, -30, 0});
    auto* moonLight = moon->AddComponent<Light>();
    moonLight->type = LightType::Directional;
    moonLight->color = Color{0.45f, 0.5f, 0.75f, 1};
    moonLight->intensity = 0.8f;

    GameObject* lantern = GameObject::Create("Lantern");
    lantern->transform().position({-1.2f, 2.2f, -1.5f});
    auto* lamp = lantern->AddComponent<Light>();
    lamp->color = Color{1.f, 0.6f, 0.25f, 1};
    lamp->intensity = 2.5f;
    // Reaches the crates, the tombs and the spheres, but not the fence: that stands at z 6, more
    // than 7 units from the lantern.
    lamp->range = 7;

    auto ground = Material::create("ground", Color{0.32f, 0.36f, 0.3f, 1});
    auto stone = Material::create("stone", Color{0.62f, 0.6f, 0.58f, 1});
    auto wood = Material::create("wood", Color{0.55f, 0.36f, 0.2f, 1});
    auto flesh = Material::create("flesh", Color{0.45f, 0.62f, 0.4f, 1});
    auto glow = Material::create("glow", Color{0.2f, 0.9f, 0.4f, 1});
    glow->emission = Color{0.15f, 0.7f, 0.3f, 1};
    auto ghost = Material::create("ghost", Color{0.7f, 0.85f, 1.f, 0.35f});
    // The colour's alpha of 0.35 needs this blend mode to show what lies behind the sphere.
    ghost->blend = BlendMode::Alpha;

    // The slab's top lies at y 0, so a prop rests on it at half its own height. The second crate
    // adds the first one's height: 1 + 0.35 = 1.35.
    place("Ground", MeshPrimitives::box({40, 0.2f, 40}), ground, {0, -0.1f, 0});
    place("Tomb", MeshPrimitives::box({1.2f, 1.6f, 0.4f}), stone, {-3, 0.8f, 1.5f}, {0, 10, 0});
    place("Tomb (1)", MeshPrimitives::box({1.2f, 1.4f, 0.4f}), stone, {3.2f, 0.7f, 2.5f}, {0, -15, 4});
    place("Crate", MeshPrimitives::box({1, 1, 1}), wood, {0.8f, 0.5f, -1.f}, {0, 30, 0});
    place("Crate (1)", MeshPrimitives::box({0.7f, 0.7f, 0.7f}), wood, {1.1f, 1.35f, -0.9f}, {0, 55, 0});
    place("Head", MeshPrimitives::sphere(0.8f, 8, 12), flesh, {-1.f, 0.8f, 0.5f}, {0, 0, 0}, false);
    place("Orb", MeshPrimitives::sphere(0.35f, 6, 10), glow, {2.4f, 0.9f, -0.6f}, {0, 0, 0}, false);
    place("Ghost", MeshPrimitives::sphere(0.7f, 8, 12), ghost, {-2.2f, 1.6f, -0.5f}, {0, 0, 0}, false);
    // Posts stand 2 units apart from x -5 to 5 and lean alternately by -3 and 3 degrees.
    for (int i = 0; i < 6; ++i)
        place("Fence", MeshPrimitives::box({0.15f, 1.2f, 0.15f}), wood, {-5 + 2.f * float(i), 0.6f, 6}, {0, 0, float(i % 2) * 6 - 3});

    // A monitor showing a second camera's view from above: render to texture.
    auto target = Texture::createRenderTarget("overhead view", 256, 256);
    GameObject* overhead = GameObject::Create("Overhead Camera");
    overhead->transform().position({0, 14, 0.5f});
    // A pitch of 90 degrees points the camera straight down at the yard.
    overhead->transform().eulerAngles({90, 0, 0});
    auto* top = overhead->AddComponent<Camera>();
    top->targetTexture = target;
    // Orders this camera ahead of one at depth 0, so the texture is filled before the monitor is
    // drawn.
    top->depth = -1;
    top->backgroundColor = Color{0.02f, 0.02f, 0.03f, 1};
    auto screen = Material::create("monitor", Color::white());
    screen->texture = target;
    // The picture was already lit when the overhead camera drew it; the yard's lights must not
    // shade it again.
    screen->unlit = true;
    place("Monitor", MeshPrimitives::box({1.6f, 1.6f, 0.05f}), screen, {4.2f, 2.6f, 1.f}, {0, 20, 0}, false);
}

}  // namespace gw::content
