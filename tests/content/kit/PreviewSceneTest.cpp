/*
 * Loads the "Preview" scene into an engine, runs three frames and then checks what is left: the
 * captured log, the main camera, the fog and the number of meshes and lights.
 */
#include <gtest/gtest.h>

#include "content/Content.h"
#include "engine/core/Core.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"

using namespace gw;

TEST(PreviewScene, builds_headless_without_errors_framed_by_the_main_camera_within_the_draw_budget) {
    Engine engine;
    content::registerAll();
    SceneManager::LoadScene("Preview");
    engine.runFrames(3);
    ASSERT_EQ(SceneManager::GetActiveScene()->name(), "Preview");
    for (const Log::Line& line : Log::captured()) EXPECT_LT(int(line.level), int(LogLevel::Warning)) << line.text;
    Camera* cam = Camera::main();
    ASSERT_NE(cam, nullptr);
    EXPECT_EQ(cam->gameObject()->tag, "MainCamera");
    EXPECT_TRUE(RenderSettings::fog);

    // Counts enabled renderers that hold a mesh, whether or not the camera sees them; 51 to 399
    // pass.
    int drawn = 0;
    for (MeshRenderer* r : Object::FindObjectsOfType<MeshRenderer>()) drawn += r->enabled && r->mesh ? 1 : 0;
    EXPECT_GT(drawn, 50);
    EXPECT_LT(drawn, 400);
    EXPECT_GE(Object::FindObjectsOfType<Light>().size(), 4u);
    // The line-up faces the camera: the stage centre is in front of it.
    EXPECT_GT(cam->WorldToViewportPoint({0, 1, 0}).z, 0.f);
    const glm::vec3 vp = cam->WorldToViewportPoint({0, 1, 0});
    // Viewport x runs from 0 to 1, so the stage centre must fall in the middle two fifths.
    EXPECT_GT(vp.x, 0.3f);
    EXPECT_LT(vp.x, 0.7f);
}
