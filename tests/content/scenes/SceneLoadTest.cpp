#include <gtest/gtest.h>

#include "tests/content/scenes/SceneFixture.h"
#include "engine/render/RenderSettings.h"

using namespace gw;

namespace {

using SceneLoadTest = test::SceneFixture;

TEST_F(SceneLoadTest, a_scene_without_fog_shows_the_default_look_after_a_fogged_one) {
    for (const char* fogged : {"RenderTest", "Haunted Ship"}) {
        for (const char* plain : {"Startup", "0_Menu"}) {
            load(fogged, 1);
            ASSERT_TRUE(RenderSettings::fog) << fogged;
            ASSERT_NE(RenderSettings::ambientLight, RenderSettings::defaultAmbientLight) << fogged;
            load(plain, 1);
            EXPECT_FALSE(RenderSettings::fog) << fogged << " then " << plain;
            EXPECT_EQ(RenderSettings::fogColor, RenderSettings::defaultFogColor) << fogged << " then " << plain;
            EXPECT_EQ(RenderSettings::fogStartDistance, RenderSettings::defaultFogStartDistance) << plain;
            EXPECT_EQ(RenderSettings::fogEndDistance, RenderSettings::defaultFogEndDistance) << plain;
            EXPECT_EQ(RenderSettings::ambientLight, RenderSettings::defaultAmbientLight) << fogged << " then " << plain;
        }
    }
}

}  // namespace
