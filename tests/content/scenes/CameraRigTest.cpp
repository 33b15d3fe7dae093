#include <cmath>

#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/core/Core.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"
#include "engine/core/Template.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "game/core/GameManager.h"
#include "game/core/StaticVariables.h"
#include "game/hud/UIcontrol.h"
#include "game/player/Camfollow.h"
#include "game/player/Playercontrol.h"
#include "game/zombies/ZombieController.h"
#include "tests/content/scenes/SceneFixture.h"

using namespace gw;

namespace {

constexpr uint32_t kProbeMask = LayerMask::AllExcept(8);
constexpr auto kSolid = QueryTriggerInteraction::Ignore;
constexpr const char* kScenes[] = {"Haunted School", "Haunted Ship", "Haunted Train Station"};

// A place to stand with its back to an obstacle: the obstacle's face point
// and its outward normal.
struct Spot {
    std::string name;
    glm::vec3 face, normal;
    std::string tag = "Wall";
};

// The gameplay scenes as the game builds them, driven by keys, touches and
// taps the way a player drives them.
struct CameraRigTest : test::SceneFixture {
    void load(const char* scene, int level) {
        StaticVariables::_iTimeBombHelp(1);
        SceneFixture::load(scene, level);
    }
    Playercontrol& player() { return *Playercontrol::Obj; }
    Camfollow& rig() { return *player()._Camfollowref; }
    Camera& cam() { return *rig()._cameraobj; }

    void key(KeyCode k) {
        Input::injectKey(k, true);
        engine.frame();
        Input::injectKey(k, false);
        engine.frame();
    }
    void tap(const char* name) {
        GameObject* go = GameObject::Find(name);
        ASSERT_NE(go, nullptr) << name;
        const glm::vec2 at = static_cast<RectTransform&>(go->transform()).screenCenter();
        Input::injectTouchDown(0, at);
        engine.frame();
        Input::injectTouchUp(0, at);
        engine.frame();
    }
    // One finger on an open part of the screen, moved by `by` over `frames`.
    void drag(glm::vec2 by, int frames = 10, int finger = 5, glm::vec2 from = {900, 420}) {
        Input::injectTouchDown(finger, from);
        engine.frame();
        for (int i = 1; i <= frames; ++i) {
            Input::injectTouchMove(finger, from + by * (float(i) / float(frames)));
            engine.frame();
        }
        Input::injectTouchUp(finger);
        engine.runFor(0.05);  // the steps after the last frame spend what it gathered
    }
    float heading() {
        const glm::vec3 f = player().transform().forward();
        return glm::degrees(std::atan2(f.x, f.z));
    }
    // Zombies out of the way: what is tried here is the camera.
    void clearZombies() {
        for (ZombieController* z : Object::FindObjectsOfType<ZombieController>()) Object::Destroy(z->gameObject());
        player().Health = 100;
    }
    // Puts the player down with its back to a face, looking away from it.
    void backTo(const Spot& s, float gap) {
        clearZombies();
        Transform& t = player().transform();
        const glm::vec3 at = s.face + s.normal * gap;
        t.position({at.x, t.position().y, at.z});
        const float yaw = glm::degrees(std::atan2(s.normal.x, s.normal.z));
        t.rotation(Transform::Euler({0, yaw, 0}));
        rig().roty = yaw;
        Physics::SyncTransforms();
    }

    // Every wall, pillar, prop and board a player can stand against, seen
    // from the middle of the arena.
    std::vector<Spot> spots() {
        std::vector<Spot> out;
        const float y = player().transform().position().y + 1.f;
        for (BoxCollider* box : Object::FindObjectsOfType<BoxCollider>()) {
            GameObject* go = box->gameObject();
            const bool solid = go->tag == "Wall" || go->tag.find("Obstacle") != std::string::npos;
            if (!solid || box->isTrigger || go->layer == 8) continue;
            const Bounds b = box->bounds();
            glm::vec3 in = -b.center();
            in.y = 0;
            if (glm::length(in) < 1e-3f) continue;
            in = glm::normalize(in);
            const glm::vec3 from = glm::vec3(b.center().x, y, b.center().z) + in * (glm::length(b.size()) + 2.f);
            RaycastHit hit;
            if (!Physics::Raycast(from, -in, hit, 100, kProbeMask, kSolid) || hit.collider != box) continue;
            const glm::vec3 n = glm::normalize(glm::vec3(hit.normal.x, 0, hit.normal.z));
            // Room for the capsule in front of the face.
            if (Physics::CheckSphere(hit.point + n * 0.5f + glm::vec3(0, 0.2f, 0), 0.42f, kProbeMask, kSolid)) continue;
            out.push_back({go->name, hit.point, n, go->tag});
        }
        return out;
    }

    // The view is clear: the camera on the player's side of everything, the
    // near plane touching nothing, above the floor, the head in sight.
    void expectClearView(const std::string& where, bool settled) {
        const glm::vec3 c = cam().transform().position();
        const glm::vec3 target = rig().Targetobj->transform().position();
        const float n = cam().nearClipPlane, h0 = n * std::tan(glm::radians(cam().fieldOfView / 2));
        const float nearCorner = glm::length(glm::vec3(h0 * cam().aspect(), h0, n));
        // The point the camera orbits, or where it is around a corner from
        // the body, the nearest point of it the body reaches.
        glm::vec3 seen = target;
        glm::vec3 axis = player().transform().position();
        axis.y = target.y;
        if (RaycastHit h; Physics::Raycast(axis, target - axis, h, glm::distance(axis, target) + 0.05f, kProbeMask, kSolid))
            seen = h.point - glm::normalize(target - axis) * 0.05f;
        RaycastHit h;
        ASSERT_FALSE(Physics::Raycast(seen, c - seen, h, glm::distance(c, seen), kProbeMask, kSolid))
            << where << ": the camera is behind " << h.gameObject->name;
        ASSERT_FALSE(Physics::CheckSphere(c, nearCorner, kProbeMask, kSolid)) << where << ": the near plane touches a surface";
        ASSERT_GT(c.y, player().transform().position().y + nearCorner) << where;
        Animator* anim = player()._Anim.get();
        const Transform* headBone = anim ? anim->GetBoneTransform(HumanBone::Head) : nullptr;
        const glm::vec3 head = headBone ? headBone->position() : target;
        ASSERT_FALSE(Physics::Raycast(c, head - c, glm::distance(c, head), kProbeMask, kSolid)) << where << ": the player is hidden";
        // And on the screen, not beside or under the camera, once a swing the
        // wall stops has eased back (zoomed, the character is not drawn).
        if (settled && !player().IsZoom) {
            const glm::vec3 onScreen = cam().WorldToViewportPoint(head);
            ASSERT_GT(onScreen.z, n) << where << ": the head is behind the camera";
            ASSERT_TRUE(onScreen.x > 0 && onScreen.x < 1 && onScreen.y > 0 && onScreen.y < 1)
                << where << ": the head is off the screen at " << onScreen.x << ", " << onScreen.y;
        }
    }
    void runChecking(int frames, const std::string& where) {
        for (int i = 0; i < frames; ++i) {
            engine.frame();
            expectClearView(where, i >= frames / 2);
            if (testing::Test::HasFatalFailure()) return;
        }
    }
};

TEST_F(CameraRigTest, against_any_obstacle_in_any_stance_swing_and_zoom_the_camera_stays_on_the_players_side) {
    struct Stance {
        const char* name;
        std::vector<KeyCode> keys;  // from the stance before
    } stances[] = {{"standing", {}}, {"crouched", {KeyCode::C}}, {"prone", {KeyCode::C, KeyCode::X}}};
    for (const char* scene : kScenes) {
        load(scene, 1);
        engine.runFor(0.5);
        const std::vector<Spot> all = spots();
        ASSERT_GE(all.size(), 5u) << scene;
        for (const Stance& stance : stances) {
            for (KeyCode k : stance.keys) key(k);
            ASSERT_EQ(player().IsCrouching, std::string(stance.name) == "crouched");
            ASSERT_EQ(player().IsProne, std::string(stance.name) == "prone");
            engine.runFor(2.5);  // the camera target eases to the stance's height
            for (const Spot& s : all) {
                const std::string where = std::string(scene) + ", " + stance.name + ", back to " + s.name;
                const float level = rig()._angle;
                backTo(s, 0.45f);
                runChecking(20, where + ", level");
                // The camera makes room by moving, not by turning the view
                // the player aims with.
                EXPECT_FLOAT_EQ(rig()._angle, level) << where;
                drag({0, 500});  // the view swung fully up, the camera low
                runChecking(20, where + ", looking up");
                drag({0, -500});
                runChecking(20, where + ", looking down");
                drag({0, 167});
                if (HasFatalFailure()) return;
            }
        }
        // Zoomed, the camera target moves ahead of the body: up to a face
        // and looking at it, it is inside the obstacle.
        key(KeyCode::X);
        key(KeyCode::Z);
        ASSERT_TRUE(player().IsZoom && !player().IsProne);
        engine.runFor(1);
        for (const Spot& s : all) {
            backTo({s.name, s.face + s.normal * 0.45f, -s.normal}, 0);
            runChecking(20, std::string(scene) + ", zoomed, facing " + s.name);
            if (HasFatalFailure()) return;
        }
    }
}

TEST_F(CameraRigTest, away_from_the_wall_the_camera_drifts_back_onto_its_anchor) {
    load("Haunted School", 1);
    engine.runFor(0.5);
    const std::vector<Spot> all = spots();
    ASSERT_FALSE(all.empty());
    backTo(all.front(), 0.45f);
    engine.runFor(0.5);
    const Transform& anchor = rig().Maincameraobj->transform();
    EXPECT_GT(glm::distance(cam().transform().position(), anchor.position()), 1.f);
    backTo({"open", {0, 0, 0}, {0, 0, 1}}, 0);
    engine.runFor(3);
    EXPECT_LT(glm::distance(cam().transform().position(), anchor.position()), 0.05f);
}

TEST_F(CameraRigTest, a_zombie_between_the_player_and_the_camera_does_not_pull_it_in) {
    load("Haunted School", 1);
    engine.runFor(0.5);
    backTo({"open", {0, 0, 0}, {0, 0, 1}}, 0);
    drag({0, 100});  // the anchor a little lower, so the line crosses a chest
    engine.runFor(2);
    const float free = glm::distance(cam().transform().position(), rig().Targetobj->transform().position());
    glm::vec3 behind = rig().Targetobj->transform().position() - 1.4f * player().transform().forward();
    behind.y = player().transform().position().y;
    GameObject* walker = Template("Walker").Instantiate(behind, Transform::Euler({0, 0, 0}));
    ASSERT_NE(walker, nullptr);
    engine.runFor(0.1);
    const glm::vec3 target = rig().Targetobj->transform().position();
    const glm::vec3 out = rig().Maincameraobj->transform().position() - target;
    RaycastHit h;
    ASSERT_TRUE(Physics::SphereCast(target, 0.2f, out, h, glm::length(out), kProbeMask, kSolid));
    ASSERT_TRUE(h.tag == "Body" || h.tag == "Head") << h.tag;
    EXPECT_NEAR(glm::distance(cam().transform().position(), target), free, 0.05f);
}

// The same drag turns the same at every frame rate, however many physics
// steps fall in a frame (one in three, or two).
TEST_F(CameraRigTest, a_drag_turns_and_swings_the_same_at_every_frame_rate) {
    for (double dt : {1.0 / 30, 1.0 / 60, 1.0 / 144}) {
        SCOPED_TRACE(dt);
        engine.setFrameTime(dt);
        load("Haunted Ship", 2);
        engine.runFor(0.5);
        const float heading0 = heading(), angle0 = rig()._angle;
        drag({300, 100}, int(std::lround(0.4 / dt)));
        engine.runFor(1.5);
        float turned = heading() - heading0;
        turned -= 360.f * std::round(turned / 360.f);
        EXPECT_NEAR(turned, 45.f, 0.5f);  // 0.15 degrees a pixel at the middle sensitivity
        EXPECT_NEAR(rig()._angle - angle0, 0.3f, 1e-3f);
    }
}

TEST_F(CameraRigTest, a_finger_on_the_stick_never_turns_and_its_release_never_swallows_the_next_drag) {
    engine.setFrameTime(1.0 / 144);  // most frames hold no physics step
    load("Haunted School", 1);
    engine.runFor(0.5);
    GameObject* stick = GameObject::Find("Joystick");
    ASSERT_NE(stick, nullptr);
    const glm::vec2 on = static_cast<RectTransform&>(stick->transform()).screenCenter();
    // Three releases on three frames in a row: at least one has no step.
    for (int wait = 0; wait < 3; ++wait) {
        SCOPED_TRACE(wait);
        Input::injectTouchDown(1, on);
        engine.frame();
        for (int i = 1; i <= 20; ++i) {
            Input::injectTouchMove(1, on + glm::vec2(2.f * float(i), 0));
            engine.frame();
        }
        const float held = rig().roty;
        drag({200, 0}, 10, 2);  // a second finger while the first steers
        EXPECT_NEAR(rig().roty - held, 30.f, 0.01f);
        engine.runFrames(wait);
        const float before = rig().roty;
        Input::injectTouchUp(1);
        engine.frame();
        EXPECT_EQ(rig().roty, before);  // the steering finger itself turned nothing
        drag({200, 0});
        EXPECT_NEAR(rig().roty - before, 30.f, 0.01f);
    }
}

TEST_F(CameraRigTest, the_swing_stops_at_one_and_two_radians_and_a_drag_on_the_pause_page_turns_nothing) {
    load("Haunted School", 1);
    engine.runFor(0.5);
    drag({0, 900});
    EXPECT_FLOAT_EQ(rig()._angle, 2.f);
    drag({0, -900});
    EXPECT_FLOAT_EQ(rig()._angle, 1.f);
    tap("Btn_Showpauseset");
    ASSERT_EQ(Time::timeScale(), 0.f);
    const float roty = rig().roty, angle = rig()._angle;
    drag({300, 200}, 10, 5, {640, 120});
    tap("Btn_Hidepauseset");
    engine.runFor(0.5);
    EXPECT_EQ(rig().roty, roty);
    EXPECT_EQ(rig()._angle, angle);
}

// The slider on the pause page sets the stored sensitivity, which scales the
// turn; a new scene's slider shows what is stored.
TEST_F(CameraRigTest, the_aim_slider_scales_the_turn_and_is_stored) {
    EXPECT_EQ(StaticVariables::_iAimSensitivity(), 50);
    struct Case {
        float along;  // where on the track the finger lands
        int stored;
        float degreesPer100px;
    } cases[] = {{1.f, 100, 60.f}, {0.f, 0, 3.75f}, {0.5f, 50, 15.f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        load("Haunted Train Station", 3);
        engine.runFor(0.5);
        UIcontrol* display = UIcontrol::Obj.get();
        ASSERT_TRUE(display && display->_slidervalue);
        Slider& slider = *display->_slidervalue;
        EXPECT_EQ(slider.value(), float(StaticVariables::_iAimSensitivity()));
        tap("Btn_Showpauseset");
        const glm::vec4 track = static_cast<RectTransform&>(slider.transform()).worldRect();
        const glm::vec2 at{track.x + c.along * track.z, track.y + track.w / 2};
        Input::injectTouchDown(0, at);
        engine.frame();
        Input::injectTouchUp(0, at);
        engine.frame();
        EXPECT_EQ(StaticVariables::_iAimSensitivity(), c.stored);
        tap("Btn_Hidepauseset");
        const float before = rig().roty;
        drag({100, 0});
        EXPECT_NEAR(rig().roty - before, c.degreesPer100px, 0.01f);
    }
}

TEST_F(CameraRigTest, a_bad_stored_sensitivity_is_reported_and_held_to_the_slider) {
    StaticVariables::_iAimSensitivity(900);
    load("Haunted School", 1);
    engine.runFor(0.5);
    const float before = rig().roty;
    drag({100, 0});
    EXPECT_NEAR(rig().roty - before, 60.f, 0.01f);
    EXPECT_TRUE(Log::capturedContains("AimSensitivity 900 is outside 0..100"));
}

TEST_F(CameraRigTest, a_time_bomb_goes_on_the_wall_ahead_and_with_open_space_ahead_four_metres_on) {
    StaticVariables::_iTimeBombCount(10);
    load("Haunted Train Station", 3);
    engine.runFor(2.5);  // the bomb button shows once the level begins
    const std::vector<Spot> all = spots();
    ASSERT_FALSE(all.empty());
    int tried = 0;
    for (const Spot& wall : all) {
        if (wall.tag != "Wall" || ++tried > 6) continue;
        SCOPED_TRACE(wall.name);
        backTo({wall.name, wall.face + wall.normal * 1.5f, -wall.normal}, 0);  // facing it, 1.5 m off
        engine.runFor(0.3);
        const size_t placed = player().mlist_TimeBombs.size();
        key(KeyCode::B);
        ASSERT_EQ(player().mlist_TimeBombs.size(), placed + 1);
        const glm::vec3 bomb = player().mlist_TimeBombs.back()->transform().position();
        EXPECT_NEAR(glm::dot(bomb - wall.face, wall.normal), 0.f, 0.02f);  // on the face
        EXPECT_LT(glm::distance(glm::vec2(bomb.x, bomb.z), glm::vec2(wall.face.x, wall.face.z)), 0.2f);
    }
    ASSERT_GT(tried, 4);
    backTo({"open", {0, 0, 0}, {0, 0, 1}}, 0);
    engine.runFor(0.3);
    ASSERT_FALSE(Physics::Raycast(player().transform().position() + glm::vec3(0, 1, 0), player().transform().forward(), 5.5f, kProbeMask, kSolid));
    key(KeyCode::B);
    const glm::vec3 ahead = player().transform().position() + 4.f * player().transform().forward();
    EXPECT_LT(glm::distance(player().mlist_TimeBombs.back()->transform().position(), ahead), 0.05f);
}

TEST_F(CameraRigTest, zoomed_the_camera_leaves_out_the_players_own_character_and_nothing_else) {
    load("Haunted School", 1);
    engine.runFor(0.5);
    GameObject* character = player().gameObject();
    auto seen = [&](const GameObject& go) { return (cam().cullingMask >> go.layer) & 1u; };
    std::vector<MeshRenderer*> own = character->GetComponentsInChildren<MeshRenderer>(true);
    ASSERT_FALSE(own.empty());
    for (MeshRenderer* r : own) EXPECT_TRUE(seen(*r->gameObject())) << r->gameObject()->name;
    // Its capsule stays where the shot ray and the probes pass through it.
    for (Collider* c : character->GetComponentsInChildren<Collider>(true)) EXPECT_EQ(c->gameObject()->layer, 8) << c->gameObject()->name;
    key(KeyCode::Z);
    engine.runFor(0.4);
    ASSERT_TRUE(player().IsZoom);
    for (MeshRenderer* r : own) EXPECT_FALSE(seen(*r->gameObject())) << r->gameObject()->name;
    for (MeshRenderer* r : Object::FindObjectsOfType<MeshRenderer>())
        if (!r->gameObject()->transform().IsChildOf(&character->transform()) && r->gameObject()->layer != 9)
            EXPECT_TRUE(seen(*r->gameObject())) << r->gameObject()->name;
    key(KeyCode::Z);
    engine.runFor(0.4);
    for (MeshRenderer* r : own) EXPECT_TRUE(seen(*r->gameObject())) << r->gameObject()->name;
}

}  // namespace
