/*
 * Drives clip playback through the Animation component inside a real Engine and checks the
 * resulting transforms. The fixture builds a door whose clip moves and turns it in one second;
 * tests start or stop that clip, adjust speed, time or wrap mode through the state found by
 * indexing with the clip name, then let engine time pass before reading positions. Pose and events
 * change as the engine runs, so settings come first and expectations after.
 */
#include <gtest/gtest.h>

#include "engine/anim/Animation.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/anim/ClipBuilder.h"
#include "engine/core/Core.h"

using namespace gw;

namespace {

struct AnimationTest : testing::Test {
    Engine engine;
    Animation* door = nullptr;
    GameObject* leaf = nullptr;

    AnimationTest() {
        engine.addSystem<AnimationSystem>();
        // A door frame whose leaf slides two units and swings open in one second.
        GameObject* frame = GameObject::Create("Door");
        leaf = GameObject::Create("Leaf", frame);
        door = frame->AddComponent<Animation>();
        // Switched off so that no clip runs until a test calls Play.
        door->playAutomatically = false;
        door->clip = ClipBuilder("Open", 1)
                         .move("", 0, {0, 0, 0}).move("", 1, {0, 0, 2})
                         .rotate("Leaf", 0, glm::vec3(0)).rotate("Leaf", 1, glm::vec3(0, 90, 0))
                         .build();
    }
    // The clip's empty path moves the object carrying the Animation, so this reads the frame; the
    // leaf only turns.
    float z() const { return door->transform().localPosition().z; }
};

TEST_F(AnimationTest, clip_played_forward_holds_its_end_pose_and_rewinds_its_time) {
    door->Play();
    engine.runFor(0.5);
    EXPECT_TRUE(door->isPlaying());
    EXPECT_NEAR(door->operator[]("Open").normalizedTime(), 0.5f, 0.02f);
    EXPECT_NEAR(z(), 1, 0.04f);
    // 1.1 seconds in total overshoots the one-second clip, yet the end pose must be exact, not
    // that of the last frame before the end.
    engine.runFor(0.6);
    EXPECT_FALSE(door->isPlaying());
    EXPECT_FLOAT_EQ(z(), 2);
    EXPECT_NEAR(Transform::ToEuler(leaf->transform().localRotation()).y, 90, 0.01f);
    EXPECT_FLOAT_EQ((*door)["Open"].normalizedTime(), 0);
}

TEST_F(AnimationTest, clip_played_backwards_from_its_end_reaches_0) {
    AnimationState& s = (*door)["Open"];
    s.speed = -1;
    // Time starts at 0, where a backward clip would have nothing left to play.
    s.normalizedTime(1);
    door->Play("Open");
    engine.runFor(0.5);
    EXPECT_NEAR(z(), 1, 0.04f);
    engine.runFor(0.6);
    EXPECT_FALSE(door->isPlaying());
    EXPECT_FLOAT_EQ(s.normalizedTime(), 0);
    EXPECT_FLOAT_EQ(z(), 0);
}

TEST_F(AnimationTest, reversing_half_way_returns_from_where_it_was) {
    door->Play("Open");
    engine.runFor(0.4);
    // About 0.8 after 0.4 seconds; at speed -2 the way back takes roughly 0.2, so 0.3 is enough.
    const float reached = z();
    (*door)["Open"].speed = -2;
    door->Play("Open");
    engine.frame();
    EXPECT_LT(z(), reached);
    engine.runFor(0.3);
    EXPECT_FALSE(door->isPlaying());
    EXPECT_FLOAT_EQ(z(), 0);
}

TEST_F(AnimationTest, wrap_modes_loop_or_clamp_at_the_end) {
    struct Case {
        WrapMode mode;
        double seconds;
        float z;
        bool playing;
    };
    const Case cases[] = {{WrapMode::Loop, 1.25, 0.5f, true}, {WrapMode::ClampForever, 1.5, 2, true}, {WrapMode::Once, 1.5, 2, false}};
    for (const auto& c : cases) {
        // The cases share one door, so time and playback are reset first.
        door->Stop();
        door->Rewind();
        (*door)["Open"].wrapMode = c.mode;
        door->Play();
        engine.runFor(c.seconds);
        // Looping for 1.25 seconds wraps to 0.25, hence z 0.5.
        EXPECT_NEAR(z(), c.z, 0.04f) << int(c.mode);
        EXPECT_EQ(door->isPlaying(), c.playing) << int(c.mode);
    }
}

TEST_F(AnimationTest, stop_rewind_and_unknown_clip_names) {
    door->Play();
    engine.runFor(0.3);
    door->Stop();
    EXPECT_FALSE(door->isPlaying());
    EXPECT_FLOAT_EQ((*door)["Open"].time, 0);
    // Stop resets the time but leaves the pose where it was.
    const float held = z();
    engine.runFor(0.3);
    EXPECT_FLOAT_EQ(z(), held);

    EXPECT_FALSE(door->Play("Slam"));
    (*door)["Slam"].speed = 3;  // a spare state: logged, harmless
    EXPECT_TRUE(Log::capturedContains("no clip named 'Slam'"));
    EXPECT_EQ(door->GetClipCount(), 1);
}

struct DoorSounds : Behaviour {
    GW_COMPONENT(DoorSounds, Behaviour)
public:
    std::vector<std::string> heard;
    void Clunk(std::string what) { heard.push_back(what); }
    static void Operations(OperationList<DoorSounds>& ops) { ops("Clunk", &DoorSounds::Clunk); }
};

TEST_F(AnimationTest, clip_events_fire_as_playback_passes_them_either_way) {
    door->clip->events = {{0.2f, "Clunk", std::string("unlatch")}, {0.9f, "Clunk", std::string("stop")}};
    auto* ears = door->gameObject()->AddComponent<DoorSounds>();
    door->Play();
    engine.runFor(1.2);
    EXPECT_EQ(ears->heard, (std::vector<std::string>{"unlatch", "stop"}));
    // Cleared so the second list holds the backward pass alone.
    ears->heard.clear();
    (*door)["Open"].speed = -1;
    (*door)["Open"].normalizedTime(1);
    door->Play();
    engine.runFor(1.2);
    EXPECT_EQ(ears->heard, (std::vector<std::string>{"stop", "unlatch"}));
}

TEST_F(AnimationTest, default_clip_plays_when_enabled_if_asked_to) {
    GameObject* go = GameObject::Create("Fan");
    // Kept inactive until the clip is assigned, so that activation finds something to play.
    go->SetActive(false);
    auto* spin = go->AddComponent<Animation>();
    spin->clip = ClipBuilder("Spin", 1).loop().rotate("", 0, glm::vec3(0)).rotate("", 0.5f, glm::vec3(0, 180, 0))
                     .rotate("", 1, glm::vec3(0, 359, 0)).build();
    go->SetActive(true);
    EXPECT_TRUE(spin->isPlaying());
    EXPECT_EQ((*spin)["Spin"].wrapMode, WrapMode::Loop);
}

}  // namespace
