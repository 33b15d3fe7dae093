// SDL events as the window delivers them, turned into touches, keys and
// application events; no display needed.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/device/Screen.h"
#include "engine/input/Input.h"
#include "engine/render/EventTranslator.h"

using namespace gw;

namespace {

// Writes down the callbacks in the order they arrive, so one list comparison checks both which
// came and in what order.
struct Recorder : Behaviour {
    GW_COMPONENT(Recorder, Behaviour)
public:
    std::vector<std::string> seen;
    void OnApplicationPause(bool p) override { seen.push_back(p ? "pause" : "resume"); }
    void OnApplicationFocus(bool f) override { seen.push_back(f ? "focus" : "blur"); }
};

// Zero-filled first, so fields not set here are 0. x and y are window points counted from the top
// left, as SDL reports them.
SDL_Event mouseButton(bool down, int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    return e;
}

SDL_Event mouseMotion(int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}

// x and y are fractions of the window from 0 to 1, y counted downwards, unlike the mouse's points.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

// While a key is held, SDL sends further key-down events with repeat set; the flag lets a test
// imitate them.
SDL_Event key(bool down, SDL_Scancode sc, bool repeat = false) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.scancode = sc;
    e.key.repeat = repeat ? 1 : 0;
    return e;
}

SDL_Event windowEvent(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    return e;
}

struct EventTranslatorTest : testing::Test {
    // Must stay the first member: members are built in order and destroyed in reverse, and both
    // members below are set up from the engine.
    Engine engine;
    InputSystem* input = engine.addSystem<InputSystem>();
    EventTranslator events{&engine};
    // A high-DPI window: 640x360 points drawn at 1280x720 pixels.
    void SetUp() override { events.setSizes({640, 360}, {1280, 720}); }
};

}  // namespace

TEST_F(EventTranslatorTest, the_left_mouse_button_is_touch_zero_in_pixels_from_the_lower_left) {
    // Points are doubled to pixels and y is turned over: (10, 20) is pixel (20, 40) from the top
    // left, and 720 - 40 = 680 from the bottom.
    events.handle(mouseButton(true, 10, 20));
    engine.frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    EXPECT_EQ(Input::GetTouch(0).position, glm::vec2(20, 680));
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::mousePosition(), glm::vec2(20, 680));

    events.handle(mouseMotion(60, 20));
    engine.frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    // 60 points is pixel 120, and the press was at pixel 20.
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, glm::vec2(100, 0));

    events.handle(mouseButton(false, 60, 20));
    engine.frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
}

TEST_F(EventTranslatorTest, moving_or_right_clicking_the_mouse_touches_nothing) {
    events.handle(mouseMotion(100, 100));
    events.handle(mouseButton(true, 100, 100, SDL_BUTTON_RIGHT));
    engine.frame();
    EXPECT_EQ(Input::touchCount(), 0);
    // SDL's right button is button 1 in Input. It makes no touch, yet the pointer still follows:
    // (100, 100) becomes (200, 720 - 200).
    EXPECT_TRUE(Input::GetMouseButtonDown(1));
    EXPECT_EQ(Input::mousePosition(), glm::vec2(200, 520));
}

TEST_F(EventTranslatorTest, fingers_are_touches_from_one_with_ids_reused_once_lifted) {
    // SDL's finger ids can be large numbers; touches get small ones from 1, leaving 0 to the
    // mouse. Here 0.25 x 1280 = 320 and 720 - 0.25 x 720 = 540.
    events.handle(finger(SDL_FINGERDOWN, 9001, 0.25f, 0.25f));
    events.handle(finger(SDL_FINGERDOWN, 42, 0.5f, 1.f));
    engine.frame();
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 1);
    EXPECT_EQ(Input::GetTouch(0).position, glm::vec2(320, 540));
    EXPECT_EQ(Input::GetTouch(1).fingerId, 2);
    EXPECT_EQ(Input::GetTouch(1).position, glm::vec2(640, 0));

    events.handle(finger(SDL_FINGERUP, 9001, 0.25f, 0.25f));
    // One frame is for the touch's end to be reported, the second for it to leave the list before
    // the next finger lands.
    engine.frame();
    engine.frame();
    events.handle(finger(SDL_FINGERDOWN, 7, 0.1f, 0.1f));
    engine.frame();
    ASSERT_EQ(Input::touchCount(), 2);
    // Finger 42 is now at index 0; the new finger comes after it and takes the freed id 1.
    EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
}

TEST_F(EventTranslatorTest, a_finger_that_never_went_down_is_ignored) {
    events.handle(finger(SDL_FINGERMOTION, 5, 0.5f, 0.5f));
    events.handle(finger(SDL_FINGERUP, 5, 0.5f, 0.5f));
    engine.frame();
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(EventTranslatorTest, keys_map_by_scancode_and_repeats_are_not_new_presses) {
    // SDL numbers the digit row 1 to 9 and then 0, so 0 is worth its own case. Android's back key
    // counts as Escape, and a key without a KeyCode gives None.
    struct Case {
        SDL_Scancode sc;
        KeyCode key;
    } cases[] = {
        {SDL_SCANCODE_A, KeyCode::A},          {SDL_SCANCODE_Z, KeyCode::Z},
        {SDL_SCANCODE_1, KeyCode::Alpha1},     {SDL_SCANCODE_9, KeyCode::Alpha9},
        {SDL_SCANCODE_0, KeyCode::Alpha0},     {SDL_SCANCODE_F1, KeyCode::F1},
        {SDL_SCANCODE_F12, KeyCode::F12},      {SDL_SCANCODE_ESCAPE, KeyCode::Escape},
        {SDL_SCANCODE_AC_BACK, KeyCode::Escape}, {SDL_SCANCODE_SPACE, KeyCode::Space},
        {SDL_SCANCODE_LEFT, KeyCode::LeftArrow}, {SDL_SCANCODE_UP, KeyCode::UpArrow},
        {SDL_SCANCODE_LSHIFT, KeyCode::LeftShift}, {SDL_SCANCODE_RCTRL, KeyCode::RightControl},
        {SDL_SCANCODE_CAPSLOCK, KeyCode::None},
    };
    for (const auto& c : cases) EXPECT_EQ(EventTranslator::keyCode(c.sc), c.key) << SDL_GetScancodeName(c.sc);

    events.handle(key(true, SDL_SCANCODE_W));
    engine.frame();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::W));
    // The repeat leaves W held, but must not count as a press in this frame.
    events.handle(key(true, SDL_SCANCODE_W, true));
    engine.frame();
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::W));
    EXPECT_TRUE(Input::GetKey(KeyCode::W));
    EXPECT_EQ(Input::GetAxisRaw("Vertical"), 1.f);
    events.handle(key(false, SDL_SCANCODE_W));
    engine.frame();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::W));
}

TEST_F(EventTranslatorTest, losing_focus_lets_go_of_everything_held_and_tells_the_game) {
    auto* rec = GameObject::Create("rec")->AddComponent<Recorder>();
    engine.frame();
    events.handle(key(true, SDL_SCANCODE_D));
    events.handle(mouseButton(true, 100, 100));
    engine.frame();
    ASSERT_TRUE(Input::GetKey(KeyCode::D));

    // No key-up or button-up is sent here: the focus loss alone must release both, as their
    // release may go to another window.
    events.handle(windowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
    engine.frame();
    EXPECT_FALSE(Input::GetKey(KeyCode::D));
    EXPECT_FALSE(Input::GetMouseButton(0));
    events.handle(windowEvent(SDL_WINDOWEVENT_FOCUS_LOST));  // a repeat says nothing new
    // No frame runs between these events and the check, so handle() itself must reach the game's
    // callbacks.
    events.handle(windowEvent(SDL_WINDOWEVENT_MINIMIZED));
    events.handle(windowEvent(SDL_WINDOWEVENT_RESTORED));
    events.handle(windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED));
    EXPECT_EQ(rec->seen, (std::vector<std::string>{"blur", "pause", "resume", "focus"}));
}

TEST_F(EventTranslatorTest, closing_the_window_asks_the_engine_to_quit) {
    SDL_Event e{};
    e.type = SDL_QUIT;
    events.handle(e);
    EXPECT_TRUE(engine.quitRequested());
}

namespace {

// A portrait window of a game that keeps 16:9: 360×640 points at 720×1280
// pixels, the game in a 720×405 band with bars of 437 and 438 pixels.
struct LetterboxedEvents : EventTranslatorTest {
    void SetUp() override {
        // This replaces the base SetUp, so the sizes are set again. 720 / (16 / 9) = 405, and the
        // other 875 rows split into 437 and 438.
        Screen::minimumAspect(16.f / 9.f);
        Screen::setSize(720, 1280);
        events.setSizes({360, 640}, {720, 1280});
    }
    void TearDown() override {
        // Screen's state is static and outlives the fixture; left as it is, later tests would see
        // the letterboxed size.
        Screen::minimumAspect(0);
        Screen::setSize(1280, 720);
    }
};

TEST_F(LetterboxedEvents, mouse_and_fingers_land_in_the_band_the_game_is_drawn_in) {
    ASSERT_EQ(Screen::area().y, 437);
    ASSERT_EQ(glm::ivec2(Screen::width(), Screen::height()), glm::ivec2(720, 405));
    events.handle(mouseButton(true, 180, 320));  // the window's middle
    events.handle(finger(SDL_FINGERDOWN, 5, 1.f, 438.f / 1280));  // the band's top right corner
    engine.frame();
    ASSERT_EQ(Input::touchCount(), 2);
    // The middle is 640 pixels up from the window's bottom, less the bar of 437 below the band:
    // 203.
    EXPECT_EQ(Input::GetTouch(0).position, glm::vec2(360, 640 - 437));
    EXPECT_NEAR(Input::GetTouch(1).position.x, 720, 1e-3f);
    // 438 pixels down is 1280 - 438 = 842 up, and 842 - 437 = 405, the band's full height.
    EXPECT_NEAR(Input::GetTouch(1).position.y, 405, 1e-3f);
    // A bar is outside the game: below its bottom edge.
    events.handle(mouseMotion(180, 630));
    engine.frame();
    // Point 630 is pixel 1260 down, 20 up from the bottom, and 20 - 437 = -417: the position is
    // not clamped to the band.
    EXPECT_LT(Input::mousePosition().y, 0);
}

}  // namespace

TEST(ScreenArea, a_drawable_narrower_than_the_minimum_aspect_keeps_a_centred_band_as_wide_as_it) {
    struct Case {
        glm::ivec2 drawable;
        float minimum;
        Screen::Area area;
    } cases[] = {
        {{1280, 720}, 16.f / 9, {0, 0, 1280, 720}},
        {{2340, 1080}, 16.f / 9, {0, 0, 2340, 1080}},  // wider keeps it all
        {{720, 1280}, 16.f / 9, {0, 437, 720, 405}},
        {{1024, 768}, 16.f / 9, {0, 96, 1024, 576}},
        {{720, 1280}, 0, {0, 0, 720, 1280}},  // no minimum: any shape
    };
    // For 1024x768 the band is 1024 x 9 / 16 = 576 high, and (768 - 576) / 2 = 96 is its offset.
    for (const Case& c : cases) {
        const Screen::Area a = Screen::areaFor(c.drawable.x, c.drawable.y, c.minimum);
        EXPECT_EQ(glm::ivec4(a.x, a.y, a.width, a.height), glm::ivec4(c.area.x, c.area.y, c.area.width, c.area.height))
            << c.drawable.x << "x" << c.drawable.y;
    }
}
