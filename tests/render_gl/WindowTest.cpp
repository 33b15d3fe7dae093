// The window's event pump on a real SDL video driver.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include "engine/core/Engine.h"
#include "engine/device/Screen.h"
#include "engine/input/Input.h"
#include "engine/render/Window.h"

using namespace gw;

namespace {

// Each test gets an engine of its own with a small window and input. Events go into SDL's queue
// first, and the next engine.frame() is what carries them to the code under test.
struct WindowTest : testing::Test {
    Engine engine;
    Window* window = nullptr;
    void SetUp() override {
        WindowConfig cfg;
        cfg.width = 320;
        cfg.height = 240;
        cfg.vsync = false;
        window = engine.addSystem<Window>(engine, cfg);
        engine.addSystem<InputSystem>();
        // The skip returns from SetUp at once, so neither the frame below nor the test body runs
        // without a window.
        if (!window->isOpen()) GTEST_SKIP() << "no display to open a window on";
        engine.frame();  // let the window's own first events pass
    }
    // The full-screen setting is static, not part of this engine, so F11's effect would otherwise
    // reach the next test.
    void TearDown() override { Screen::fullScreen(false); }
    static void push(Uint32 type, SDL_Scancode sc) {
        // Zeroing leaves the key symbol at 0: a pushed key is known by its scancode alone.
        SDL_Event e{};
        e.type = type;
        e.key.keysym.scancode = sc;
        SDL_PushEvent(&e);
    }
};

}  // namespace

TEST_F(WindowTest, the_screen_takes_the_drawable_size) {
    EXPECT_EQ(glm::ivec2(Screen::width(), Screen::height()), window->surface()->drawableSize());
}

TEST_F(WindowTest, a_key_pressed_before_the_frame_is_down_in_that_frame) {
    push(SDL_KEYDOWN, SDL_SCANCODE_SPACE);
    engine.frame();
    EXPECT_TRUE(Input::GetButtonDown("Jump"));
    push(SDL_KEYUP, SDL_SCANCODE_SPACE);
    engine.frame();
    EXPECT_TRUE(Input::GetButtonUp("Jump"));
}

TEST_F(WindowTest, f11_and_the_game_both_switch_full_screen) {
    push(SDL_KEYDOWN, SDL_SCANCODE_F11);
    engine.frame();
    EXPECT_TRUE(Screen::fullScreen());
    EXPECT_TRUE(window->surface()->fullscreen());
    Screen::fullScreen(false);  // as a settings page would
    // The window is checked only after another frame has run on the changed setting.
    engine.frame();
    EXPECT_FALSE(window->surface()->fullscreen());
}

TEST_F(WindowTest, closing_the_window_ends_the_run) {
    SDL_Event e{};
    e.type = SDL_QUIT;
    SDL_PushEvent(&e);
    engine.frame();
    EXPECT_TRUE(engine.quitRequested());
}
