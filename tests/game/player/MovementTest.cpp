/*
 * Tests the on-screen stick and then the movement it drives. StickTest feeds drags at screen
 * positions to a lone Virtualjoystick and reads its input vector and knob. MovementTest adds a
 * floor, a character controller and Playermovement to the fixture's character, and writes the
 * stick's input vector directly, so that its results don't depend on dragging. Distances and
 * heights are read from the body's transform after the engine has run for a set time.
 */
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/core/Core.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "game/player/Playercontrol.h"
#include "game/player/Playermovement.h"
#include "game/player/Virtualjoystick.h"
#include "tests/game/player/PlayerFixture.h"

using namespace gw;

namespace {

// A 200 px stick whose reference point is its lower-right corner, at the
// screen's lower-left quarter.
struct StickTest : testing::Test {
    Engine engine;
    Virtualjoystick* stick = nullptr;
    RectTransform* knob = nullptr;
    void SetUp() override {
        engine.addSystem<InputSystem>();
        RectTransform* bg = RectTransform::Create("Stick");
        bg->anchorMin = bg->anchorMax = {0, 0};
        // The pivot is the lower-right corner, so the position below places that corner and the
        // background reaches 200 px to its left.
        bg->pivot = {1, 0};
        bg->sizeDelta = {200, 200};
        bg->anchoredPosition({300, 100});  // spans x 100..300, y 100..300
        bg->gameObject()->AddComponent<Image>();
        knob = RectTransform::Create("Knob", bg->gameObject());
        knob->gameObject()->AddComponent<Image>();
        stick = bg->gameObject()->AddComponent<Virtualjoystick>();
        engine.frame();
    }
    // Calls the handler directly with a screen position, so no canvas or raycast is needed.
    void drag(glm::vec2 at) {
        PointerEventData e;
        e.position = at;
        stick->OnDrag(e);
    }
};

TEST_F(StickTest, deflection_runs_from_minus_one_to_one_across_the_background) {
    // The centre is at 200, 200 and the rim 100 px away. A drag to y = 150 gives (150 - 200) / 100
    // = -0.5, and the screen's y goes into the input's z.
    struct Case {
        glm::vec2 at;
        glm::vec3 input;
    } cases[] = {{{200, 200}, {0, 0, 0}}, {{300, 200}, {1, 0, 0}}, {{100, 200}, {-1, 0, 0}}, {{200, 300}, {0, 0, 1}},
                 {{200, 150}, {0, 0, -0.5f}}};
    for (const auto& c : cases) {
        drag(c.at);
        EXPECT_NEAR(stick->inputvector.x, c.input.x, 1e-4) << c.at.x << "," << c.at.y;
        EXPECT_NEAR(stick->inputvector.z, c.input.z, 1e-4) << c.at.x << "," << c.at.y;
        EXPECT_EQ(stick->inputvector.y, 0.f);
    }
    // The knob still has the last row's position: half deflection downwards is 50 px.
    EXPECT_NEAR(knob->anchoredPosition().y, -50, 1e-3);
}

TEST_F(StickTest, pulled_beyond_its_rim_it_gives_a_unit_input_the_same_way_and_lets_go_to_zero) {
    // The drag is 300 px off the centre on both axes, or 3 and 3 before limiting. Scaled to length
    // 1, x and z both come to about 0.71.
    drag({500, 500});  // up and right, far outside
    EXPECT_NEAR(glm::length(stick->inputvector), 1, 1e-5);
    EXPECT_NEAR(stick->inputvector.x, stick->inputvector.z, 1e-4);
    PointerEventData e;
    stick->OnPointerUp(e);
    EXPECT_EQ(stick->inputvector, glm::vec3(0));
    EXPECT_EQ(knob->anchoredPosition(), glm::vec2(0, 0));
}

TEST_F(StickTest, the_keyboard_drives_an_axis_the_stick_leaves_at_zero) {
    Input::injectKey(KeyCode::W, true);
    // Holding the key for a second gives the keyboard axis time to reach its full value.
    engine.runFor(1);
    EXPECT_EQ(stick->Vertical(), 1.f);
    // At y = 200 the stick's forward part is exactly zero, which leaves that axis to the keyboard,
    // while the sideways axis comes from the stick.
    drag({300, 200});  // held exactly on the sideways axis
    EXPECT_EQ(stick->Horizontal(), 1.f);
    EXPECT_EQ(stick->Vertical(), 1.f);  // forward still comes from the keyboard
    // Input is static and this fixture has no TearDown, so the key is let go here.
    Input::injectKey(KeyCode::W, false);
}

// The fixture's character standing on a floor, with a controller and the
// movement driven by a stick. Its camera is a bare object, away from the rig.
struct MovementTest : test::PlayerFixture {
    Playermovement* move = nullptr;
    Virtualjoystick* stick = nullptr;
    GameObject* camera = nullptr;
    GameObject* body = nullptr;
    // Adds the movement parts to the fixture's character. It uses the fixture's anim and player,
    // so both must exist by the time it is called.
    void equip(GameObject& c) override {
        GameObject* floor = GameObject::Create("Floor");
        // The box is 1 high and centred at -0.5, which puts its top at y = 0. The character starts
        // slightly above it.
        floor->transform().position({0, -0.5f, 0});
        floor->AddComponent<BoxCollider>()->size = {200, 1, 200};
        camera = GameObject::Create("Camera");
        body = &c;
        body->transform().position({0, 0.05f, 0});
        auto* cc = body->AddComponent<CharacterController>();
        stick = GameObject::Create("Stick")->AddComponent<Virtualjoystick>();
        move = body->AddComponent<Playermovement>();
        move->controller = cc;
        move->Playeranim = anim;
        move->_playercontrolref = player;
        move->_Joystick = stick;
        move->mycamera = camera;
    }
    void SetUp() override {
        PlayerFixture::SetUp();
        engine.runFor(0.5);  // settle on the floor
    }
    // Holds the input for the given time and returns the straight horizontal distance covered.
    // Height is left out, so settling on the floor doesn't count, and the input is cleared so that
    // the next walk starts from rest.
    float walk(glm::vec3 input, float seconds) {
        const glm::vec3 from = body->transform().position();
        stick->inputvector = input;
        engine.runFor(seconds);
        stick->inputvector = glm::vec3(0);
        const glm::vec3 d = body->transform().position() - from;
        return glm::length(glm::vec2(d.x, d.z));
    }
};

TEST_F(MovementTest, the_stance_sets_the_speed_and_prone_firing_stands_still) {
    // Each walk lasts one second, so the distance returned can be compared with the speed
    // directly.
    struct Case {
        bool crouch, prone, firing;
        float speed;
    } cases[] = {{false, false, false, 5}, {true, false, false, 2}, {false, true, false, 1}, {false, true, true, 0}};
    for (const auto& c : cases) {
        // Each row sets all three flags, so nothing is carried over from the row before.
        player->IsCrouching = c.crouch;
        player->IsProne = c.prone;
        player->IsFireing = c.firing;
        EXPECT_NEAR(walk({0, 0, 1}, 1), c.speed, 0.25f) << c.crouch << c.prone << c.firing;
    }
}

TEST_F(MovementTest, movement_follows_the_cameras_heading_not_the_characters) {
    camera->transform().eulerAngles({20, 90, 0});  // looking along +X, tilted down
    // The body faces away from +Z, so movement by its own heading would change z. Following the
    // camera's 90 degree turn changes x alone.
    body->transform().eulerAngles({0, 180, 0});
    const glm::vec3 from = body->transform().position();
    walk({0, 0, 1}, 1);
    const glm::vec3 d = body->transform().position() - from;
    EXPECT_NEAR(d.x, 5, 0.3f);
    EXPECT_NEAR(d.z, 0, 0.1f);
}

TEST_F(MovementTest, a_fall_of_more_than_ten_lands_hard_and_a_shorter_one_does_not) {
    auto* anim = move->Playeranim.get();
    struct Case {
        float height;
        bool land;
    } cases[] = {{4, false}, {14, true}};
    for (const auto& c : cases) {
        // Cleared before each drop, so that a true value afterwards comes from this landing.
        anim->SetBool("Land", false);
        body->transform().position({0, c.height, 0});
        // The body was moved through its transform, so the physics side has to take over the new
        // position before the fall begins.
        Physics::SyncTransforms();
        engine.runFor(3);
        EXPECT_LT(body->transform().position().y, 0.5f);
        EXPECT_EQ(anim->GetBool("Land"), c.land) << c.height;
        // The fall flag has to be off again after either landing, the hard one and the light one.
        EXPECT_FALSE(anim->GetBool("Fall"));
    }
}

TEST_F(MovementTest, a_held_jump_jumps_again_once_the_interval_has_passed_after_landing) {
    Input::injectKey(KeyCode::Space, true);
    float highest = 0;
    int takeoffs = 0;
    bool airborne = false;
    // Counts the times the body rises past 0.3, not the frames it spends above it. The key is
    // pressed once and held, so a second takeoff can only come from the repeat after landing.
    for (int i = 0; i < 240; ++i) {
        engine.frame();
        const float y = body->transform().position().y;
        highest = std::max(highest, y);
        const bool up = y > 0.3f;
        if (up && !airborne) ++takeoffs;
        airborne = up;
    }
    Input::injectKey(KeyCode::Space, false);
    EXPECT_GT(highest, 0.4f);
    EXPECT_GE(takeoffs, 2);
}

}  // namespace
