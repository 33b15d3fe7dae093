#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include "app/Systems.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Window.h"

using namespace gw;

TEST(InstallSystems, a_headless_run_opens_no_window_and_no_gl_context) {
    Engine engine;
    const InstalledSystems s = installSystems(engine, true);
    engine.runFrames(5);
    EXPECT_EQ(s.window, nullptr);
    EXPECT_EQ(s.renderer, nullptr);
    EXPECT_EQ(engine.system<Window>(), nullptr);
    EXPECT_EQ(engine.system<RenderSystem>(), nullptr);
    EXPECT_NE(engine.system<InputSystem>(), nullptr);
    EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
    EXPECT_EQ(SDL_GL_GetCurrentContext(), nullptr);
}
