/*
 * Feeds keys and touches into the input system and reads them back through Input's static queries.
 * Injected events are looked for after the engine has run a frame, so a test injects, steps and
 * then checks. Presses, releases and touch phases are relative to a frame, which is why the number
 * of frames between checks matters. The fixture adds the InputSystem to its engine before a test
 * starts; the key name test runs without either.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"

using namespace gw;

namespace {

struct InputTest : testing::Test {
    Engine engine;
    InputSystem* input = engine.addSystem<InputSystem>();
};

TEST_F(InputTest, a_touch_begins_moves_rests_and_ends_over_frames) {
    Input::injectTouchDown(1, {100, 50});
    engine.frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    Input::injectTouchMove(1, {130, 40});
    engine.frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    // The delta is the new position less the last one: 130 - 100 = 30 and 40 - 50 = -10.
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, glm::vec2(30, -10));
    engine.frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, glm::vec2(0, 0));
    // Lifting carries no position; the touch keeps its last one for a single Ended frame and is
    // dropped in the next.
    Input::injectTouchUp(1);
    engine.frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(Input::GetTouch(0).position, glm::vec2(130, 40));
    engine.frame();
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, keys_are_down_for_one_frame_and_held_until_released) {
    Input::injectKey(KeyCode::Space, true);
    engine.frame();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
    EXPECT_TRUE(Input::GetButtonDown("Jump"));
    engine.frame();
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Space));
    EXPECT_TRUE(Input::GetButton("Jump"));
    Input::injectKey(KeyCode::Space, false);
    engine.frame();
    EXPECT_TRUE(Input::GetButtonUp("Jump"));
    EXPECT_FALSE(Input::GetKey(KeyCode::Space));
}

TEST_F(InputTest, axes_ease_towards_the_keys_and_back) {
    Input::injectKey(KeyCode::D, true);
    engine.frame();
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 1.f);
    EXPECT_GT(Input::GetAxis("Horizontal"), 0.f);
    EXPECT_LT(Input::GetAxis("Horizontal"), 1.f);
    engine.runFor(0.5);
    EXPECT_EQ(Input::GetAxis("Horizontal"), 1.f);
    Input::injectKey(KeyCode::D, false);
    Input::injectKey(KeyCode::LeftArrow, true);
    engine.frame();
    EXPECT_LT(Input::GetAxis("Horizontal"), 0.f);  // a reversal passes through zero at once
    Input::injectKey(KeyCode::UpArrow, true);
    engine.runFor(0.5);
    EXPECT_EQ(Input::GetAxis("Vertical"), 1.f);
    EXPECT_EQ(Input::GetAxis("Nonsense"), 0.f);
}

TEST_F(InputTest, developer_keys_answer_only_when_enabled_and_release_all_lets_go) {
    Input::injectKey(KeyCode::F5, true);
    engine.frame();
    EXPECT_FALSE(Input::GetDevKeyDown(KeyCode::F5));
    Input::setDevKeys(true);
    Input::injectKey(KeyCode::F6, true);
    Input::injectTouchDown(0, {1, 1});
    engine.frame();
    EXPECT_TRUE(Input::GetDevKeyDown(KeyCode::F6));
    Input::setDevKeys(false);
    // Letting go of everything ends a touch as Canceled, so game code can tell it from a finger
    // that was lifted.
    Input::releaseAll();
    engine.frame();
    EXPECT_FALSE(Input::GetKey(KeyCode::F5));
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
}

TEST_F(InputTest, with_multi_touch_off_only_the_first_finger_counts) {
    Input::multiTouchEnabled(false);
    Input::injectTouchDown(0, {10, 10});
    Input::injectTouchDown(1, {500, 10});
    engine.frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    Input::injectTouchUp(0);
    // The first frame reports finger 0 as Ended and the second removes it, which makes room for
    // another finger to be the first.
    engine.frame();
    engine.frame();
    Input::injectTouchDown(1, {500, 10});
    engine.frame();
    ASSERT_EQ(Input::touchCount(), 1);
    // GetTouch takes an index into the current touches, not a finger id, so finger 1 is found at
    // index 0.
    EXPECT_EQ(Input::GetTouch(0).fingerId, 1);
    Input::multiTouchEnabled(true);
    Input::injectTouchDown(2, {700, 10});
    engine.frame();
    EXPECT_EQ(Input::touchCount(), 2);
}

TEST_F(InputTest, developer_keys_need_a_hardware_keyboard) {
    Input::setDevKeys(true);
    Input::hardwareKeyboard(false);
    Input::injectKey(KeyCode::H, true);
    engine.frame();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::H));
    // The key still counts as an ordinary press; without a hardware keyboard just the developer
    // query turns it down.
    EXPECT_FALSE(Input::GetDevKeyDown(KeyCode::H));
    Input::hardwareKeyboard(true);
    Input::setDevKeys(false);
}

TEST(KeyNames, scenario_key_names_resolve) {
    struct Case {
        const char* name;
        KeyCode key;
    } cases[] = {{"Escape", KeyCode::Escape}, {"Space", KeyCode::Space}, {"a", KeyCode::A}, {"F11", KeyCode::F11},
                 {"3", KeyCode::Alpha3},      {"Left", KeyCode::LeftArrow}, {"bogus", KeyCode::None}, {"F13", KeyCode::None}};
    for (const auto& c : cases) EXPECT_EQ(keyCodeFromName(c.name), c.key) << c.name;
}

}  // namespace
