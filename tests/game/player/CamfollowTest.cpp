/*
 * Checks how the camera rig answers to touches, obstacles and the game state. The fixture builds
 * the character, the rig and a canvas with a stick, wires the rig's references by hand and lets it
 * settle. Touches are injected with frames in between, and the tests read the rig's roty and
 * _angle or the camera's position. The rig turns and swings only with fingers that are off the
 * stick and while the game is in play.
 */
#include <gtest/gtest.h>

#include "engine/core/Core.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "game/core/GameManager.h"
#include "game/player/Camfollow.h"

using namespace gw;

namespace {

// A character with its camera target, the rig with anchor, camera and probe
// point, and a display holding the movement stick at the lower left.
struct CamfollowTest : testing::Test {
    Engine engine;
    Camfollow* rig = nullptr;
    GameObject* body = nullptr;
    GameManager* gm = nullptr;
    void SetUp() override {
        engine.addSystem<InputSystem>();
        engine.addSystem<UISystem>();
        engine.addSystem<PhysicsSystem>();
        // Left in its initial state, in which the rig follows touches; the last test changes it to
        // Revive.
        gm = GameObject::Create("GameManager")->AddComponent<GameManager>();
        body = GameObject::Create("Character");
        GameObject* target = GameObject::Create("Cameratarget", body);
        target->transform().localPosition({0, 2, 0});
        GameObject* rigObj = GameObject::Create("CameraRig", body);
        GameObject* anchor = GameObject::Create("Anchor", rigObj);
        GameObject* camObj = GameObject::Create("Camera", anchor);
        auto* cam = camObj->AddComponent<Camera>();
        GameObject* probe = GameObject::Create("RayPos", anchor);
        probe->transform().localEulerAngles({0, 180, 0});  // looks behind the camera
        rig = rigObj->AddComponent<Camfollow>();
        rig->Mainplayerobj = body;
        rig->Targetobj = target;
        // The rig's main camera object is the anchor, not the camera itself. The camera is its
        // child, so it can be pulled away from the anchor and return to it.
        rig->Maincameraobj = anchor;
        rig->_cameraobj = cam;
        rig->RayPos = probe;
        rig->Radius = 3;

        RectTransform* canvas = RectTransform::Create("Canvas");
        canvas->gameObject()->AddComponent<Canvas>();
        canvas->gameObject()->AddComponent<GraphicRaycaster>();
        // The stick covers x and y from 0 to 300. A touch at 100, 100 lands on its image and one
        // at 900, 400 misses it.
        RectTransform* stick = RectTransform::Create("Joystick", canvas->gameObject());
        stick->anchorMin = stick->anchorMax = {0, 0};
        stick->pivot = {0, 0};
        stick->sizeDelta = {300, 300};
        stick->gameObject()->AddComponent<Image>();
        engine.runFor(0.1);
    }
};

TEST_F(CamfollowTest, a_finger_on_the_stick_never_turns_the_camera_and_another_finger_does) {
    Input::injectTouchDown(3, {100, 100});
    // A frame after the touch lets it begin where it landed, before the first move.
    engine.frame();
    for (int i = 0; i < 10; ++i) {
        // The finger ends at x = 200, still inside the stick, and roty has to be exactly zero.
        Input::injectTouchMove(3, {100.f + 10 * float(i + 1), 100});
        engine.frame();
    }
    EXPECT_EQ(rig->roty, 0.f);
    // The first finger stays down, so the rig has to tell the two apart by their ids.
    Input::injectTouchDown(4, {900, 400});
    engine.frame();
    for (int i = 0; i < 5; ++i) {
        Input::injectTouchMove(4, {900.f + 20 * float(i + 1), 400});
        engine.frame();
    }
    EXPECT_GT(rig->roty, 0.f);
}

TEST_F(CamfollowTest, the_swing_stops_at_one_and_two_radians) {
    Input::injectTouchDown(0, {900, 400});
    engine.frame();
    float y = 400;
    // Sixty steps of 40 take the finger from 400 up to 2800, far enough to reach the upper limit
    // of 2.
    for (int i = 0; i < 60; ++i) {
        y += 40;
        Input::injectTouchMove(0, {900, y});
        engine.frame();
    }
    EXPECT_FLOAT_EQ(rig->_angle, 2.f);
    // Twice as many steps back, 4800 in all, cross the whole range from the upper limit to the
    // lower one.
    for (int i = 0; i < 120; ++i) {
        y -= 40;
        Input::injectTouchMove(0, {900, y});
        engine.frame();
    }
    EXPECT_FLOAT_EQ(rig->_angle, 1.f);
}

TEST_F(CamfollowTest, an_obstacle_behind_pulls_the_camera_in_and_bodies_freeze_it) {
    engine.runFor(1);
    // Copied before the wall exists, as the fixed point for placing the wall and measuring the
    // pull.
    const glm::vec3 anchorPos = rig->Maincameraobj->transform().position();
    GameObject* wall = GameObject::Create("Wall");
    wall->tag = "Wall";
    wall->transform().position(anchorPos - rig->transform().forward() * 1.2f);
    wall->AddComponent<BoxCollider>()->size = {4, 4, 0.2f};
    engine.runFor(2);
    const float pulled = glm::distance(rig->_cameraobj->transform().position(), anchorPos);
    // The wall's centre is 1.2 behind the anchor and it is 0.2 thick, so its near face is at 1.1
    // and the camera should stop at about 0.6.
    EXPECT_NEAR(pulled, 1.2f - 0.1f - 0.5f, 0.15f);  // 0.5 short of the wall's near face
    // Only the tag changes. With "Body" behind it the camera must stay where it is, neither
    // closing in nor going back.
    wall->tag = "Body";
    const glm::vec3 held = rig->_cameraobj->transform().position();
    engine.runFor(0.5);
    EXPECT_LT(glm::distance(rig->_cameraobj->transform().position(), held), 1e-3f);
    Object::Destroy(wall);
    // With nothing behind it any more, the camera gets three seconds to ease back to its anchor.
    engine.runFor(3);
    EXPECT_LT(glm::distance(rig->_cameraobj->transform().position(), rig->Maincameraobj->transform().position()), 0.05f);
}

TEST_F(CamfollowTest, outside_play_the_rig_holds_still) {
    gm->m_GameState = GameManager::e_GameState::Revive;
    const float angle = rig->_angle;
    Input::injectTouchDown(0, {900, 400});
    engine.frame();
    // The finger moves both sideways and up, so either the turn or the swing would show if the rig
    // still listened.
    Input::injectTouchMove(0, {1000, 500});
    engine.runFrames(5);
    EXPECT_EQ(rig->roty, 0.f);
    EXPECT_EQ(rig->_angle, angle);
}

}  // namespace
