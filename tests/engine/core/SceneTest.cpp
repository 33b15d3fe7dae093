/*
 * Checks scene loading: when a requested load takes effect, what survives it, and how background
 * loads report progress. Scenes are registered as builder functions, optionally with a preparer
 * that returns how ready the scene is. LoadScene only files a request, so the tests run a frame
 * before looking at the result. A background load polls the preparer first and builds the scene
 * once it is ready or the time limit has passed. Recorders placed by the builders write to one
 * journal shared by the tests.
 */
#include <gtest/gtest.h>

#include "engine/core/Core.h"
#include "tests/engine/core/Recorder.h"

using namespace gw;
using gw::test::Recorder;
using Journal = std::vector<std::string>;

namespace {

// At file scope, so the builders can use it without a capture and it is still alive when an engine
// is torn down.
Journal journal;

struct SceneTest : testing::Test {
    // Runs after the fixture's members are built, so the engine already exists; clearing drops
    // what the previous test's teardown wrote.
    void SetUp() override {
        journal.clear();
        SceneManager::Register("First", 100, [](Scene&) {
            GameObject::Create("Level")->AddComponent<Recorder>(&journal);
            GameObject* keeper = GameObject::Create("Keeper");
            keeper->AddComponent<Recorder>(&journal);
            Object::DontDestroyOnLoad(keeper);
        });
        SceneManager::Register("Second", 101, [](Scene&) { GameObject::Create("Menu")->AddComponent<Recorder>(&journal); });
    }
    Engine engine;
};

TEST_F(SceneTest, a_load_takes_effect_next_frame_keeps_survivors_and_drops_the_rest) {
    std::vector<std::string> loaded;
    SceneManager::sceneLoaded().subscribe([&](Scene& s, LoadSceneMode mode) {
        loaded.push_back(s.name() + (mode == LoadSceneMode::Single ? " single" : " additive"));
    });
    SceneManager::LoadScene("First");
    // The request changes nothing until the next frame.
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Untitled");
    engine.frame();
    ASSERT_EQ(SceneManager::GetActiveScene()->name(), "First");
    EXPECT_EQ(SceneManager::GetActiveScene()->buildIndex(), 100);
    // Refs and not plain pointers, because Level is removed below and its Ref must then read as
    // empty.
    Ref<GameObject> level(GameObject::Find("Level"));
    Ref<GameObject> keeper(GameObject::Find("Keeper"));
    ASSERT_TRUE(level && keeper);
    EXPECT_TRUE(keeper->scene()->isPersistent());
    // Hooks of a scene's objects wait until the whole scene is built.
    EXPECT_EQ(journal, (Journal{"Level.Awake", "Level.OnEnable", "Keeper.Awake", "Keeper.OnEnable", "Level.Start", "Keeper.Start"}));

    journal.clear();
    SceneManager::LoadScene(101);
    engine.frame();
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Second");
    EXPECT_FALSE(level);
    EXPECT_TRUE(keeper);
    EXPECT_NE(GameObject::Find("Menu"), nullptr);
    // The old scene's objects are gone before the new ones wake. Keeper has no entries at all:
    // surviving a load triggers no hooks.
    EXPECT_EQ(journal, (Journal{"Level.OnDisable", "Level.OnDestroy", "Menu.Awake", "Menu.OnEnable", "Menu.Start"}));
    EXPECT_EQ(loaded, (std::vector<std::string>{"First single", "Second single"}));
}

// A component that keeps its object across loads from its own OnEnable, as
// the sound manager does.
class KeepsItself : public Behaviour {
    GW_COMPONENT(KeepsItself, Behaviour)
public:
    // Moves the object to another scene while its own scene is still waking its objects.
    void OnEnable() override { DontDestroyOnLoad(gameObject()); }
};

TEST_F(SceneTest, an_object_leaving_for_the_persistent_scene_as_it_wakes_skips_no_other_root) {
    SceneManager::Register("KeeperFirst", 102, [](Scene&) {
        // Made first, so its departure shifts the roots after it. A walk by index over a shrinking
        // list would skip Controllers.
        GameObject::Create("Music")->AddComponent<KeepsItself>();
        GameObject::Create("Controllers")->AddComponent<Recorder>(&journal);
        GameObject::Create("Pages")->AddComponent<Recorder>(&journal);
    });
    SceneManager::LoadScene("KeeperFirst");
    engine.frame();
    EXPECT_TRUE(GameObject::Find("Music")->scene()->isPersistent());
    EXPECT_EQ(journal, (Journal{"Controllers.Awake", "Controllers.OnEnable", "Pages.Awake", "Pages.OnEnable", "Controllers.Start",
                                "Pages.Start"}));
}

TEST_F(SceneTest, background_load_completes_a_frame_or_more_later) {
    auto op = SceneManager::LoadSceneAsync("Second");
    engine.frame();
    // Even without a preparer, a background load is not finished after the first frame, though it
    // already reports some progress.
    EXPECT_FALSE(op->isDone());
    EXPECT_GT(op->progress(), 0.f);
    engine.runFrames(3);
    EXPECT_TRUE(op->isDone());
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Second");
}

// What a loading bar in the old scene does: asks for the load once, then
// reads its progress every frame until the scene goes.
class LoadingBar : public Behaviour {
    GW_COMPONENT(LoadingBar, Behaviour)
public:
    LoadingBar(std::string scene, std::vector<float>* readings) : scene_(std::move(scene)), readings_(readings) {}
    void Update() override {
        // The first Update only makes the request, so readings start one frame later.
        if (!op) op = SceneManager::LoadSceneAsync(scene_);
        else readings_->push_back(op->progress());
    }
    std::shared_ptr<SceneLoadOperation> op;

private:
    std::string scene_;
    std::vector<float>* readings_;
};

TEST_F(SceneTest, a_background_load_shows_its_preparer_s_progress_full_for_a_frame_then_builds) {
    // Readiness falls back once: the bar never does.
    const std::vector<float> answers = {0.4f, 0.2f, 0.8f, 1.f};
    // Counts the calls and also picks the answer; past the last one the answer stays at 1.
    size_t calls = 0;
    SceneManager::Register("Prepared", 102, [](Scene&) { GameObject::Create("Arena"); },
                           [&] { return answers[std::min(calls++, answers.size() - 1)]; });
    SceneManager::LoadScene("Second");
    engine.frame();
    std::vector<float> readings;
    auto* bar = GameObject::Find("Menu")->AddComponent<LoadingBar>("Prepared", &readings);
    engine.frame();  // the bar asks for the load
    ASSERT_TRUE(bar->op);
    // A copy of the shared pointer, because the bar is removed with its scene while the test goes
    // on reading the operation.
    const std::shared_ptr<SceneLoadOperation> op = bar->op;
    engine.runFrames(4);
    // Drawn full on the frame the preparer finished, in the old scene still.
    EXPECT_EQ(calls, 4u);
    ASSERT_EQ(readings.size(), 4u);
    // Readiness fills the first 90% of the bar: 0.9 * 0.4 = 0.36.
    EXPECT_FLOAT_EQ(readings[0], 0.36f);
    // The answer 0.2 would give 0.18, but progress keeps its highest value.
    EXPECT_FLOAT_EQ(readings[1], 0.36f);
    EXPECT_FLOAT_EQ(readings[2], 0.72f);
    // Once the preparer answers 1 the bar goes to full instead of stopping at 0.9.
    EXPECT_FLOAT_EQ(readings[3], 1.f);
    // Full progress does not mean done: the new scene is built one frame later.
    EXPECT_FALSE(op->isDone());
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Second");
    engine.frame();
    EXPECT_TRUE(op->isDone());
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Prepared");
    EXPECT_NE(GameObject::Find("Arena"), nullptr);
    // After answering 1 the preparer is not asked again.
    EXPECT_EQ(calls, 4u);
}

TEST_F(SceneTest, a_plain_load_never_calls_the_preparer) {
    int calls = 0;
    // Would need three calls to get ready, so a load that waited for it could not finish in the
    // one frame below.
    SceneManager::Register("Prepared", 102, [](Scene&) {}, [&] { return float(++calls) / 3; });
    SceneManager::LoadScene("Prepared");
    engine.frame();
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Prepared");
    EXPECT_EQ(calls, 0);
}

TEST_F(SceneTest, a_preparer_that_never_gets_ready_is_given_up_on_after_the_time_limit) {
    EXPECT_DOUBLE_EQ(SceneManager::preparationTimeLimit(), 10);
    SceneManager::preparationTimeLimit(0.5);  // 30 frames of 1/60 s
    SceneManager::Register("Stuck", 103, [](Scene&) {}, [] { return 0.5f; });
    auto op = SceneManager::LoadSceneAsync("Stuck");
    // 25 frames are about 0.42 s, still inside the limit.
    engine.runFrames(25);
    EXPECT_FALSE(op->isDone());
    // The preparer stays at a half, so progress stays at 0.9 * 0.5 = 0.45.
    EXPECT_FLOAT_EQ(op->progress(), 0.45f);
    EXPECT_FALSE(Log::capturedContains("loading it anyway"));
    // 35 frames in total are about 0.58 s, past the limit. The scene is then loaded unprepared,
    // with a message in the log.
    engine.runFrames(10);
    EXPECT_TRUE(op->isDone());
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Stuck");
    EXPECT_TRUE(Log::capturedContains("Scene 'Stuck' is still 50% prepared after 0.5 s; loading it anyway"));
}

TEST_F(SceneTest, additive_load_keeps_the_active_scene) {
    SceneManager::LoadScene("Second");
    engine.frame();
    SceneManager::LoadScene("First", LoadSceneMode::Additive);
    engine.frame();
    // The added scene brings in its objects but does not become the active one.
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Second");
    EXPECT_NE(GameObject::Find("Menu"), nullptr);
    EXPECT_NE(GameObject::Find("Level"), nullptr);
}

TEST_F(SceneTest, unknown_scene_is_a_logged_error_and_nothing_changes) {
    SceneManager::LoadScene("Nowhere");
    // An unknown index is handled like an unknown name, with a message of its own.
    SceneManager::LoadScene(999);
    engine.frame();
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Untitled");
    EXPECT_TRUE(Log::capturedContains("Scene 'Nowhere' is not in the build list"));
    EXPECT_TRUE(Log::capturedContains("Scene with build index 999 is not in the build list"));
}

TEST_F(SceneTest, subscribers_owned_by_a_removed_object_are_dropped) {
    GameObject* listener = GameObject::Create("Listener");
    // Persistent, so the first load does not remove the listener and its subscription with the old
    // scene.
    Object::DontDestroyOnLoad(listener);
    int calls = 0;
    // Naming an owner ties the subscription to that object's life, so there is nothing to
    // unsubscribe by hand.
    SceneManager::sceneLoaded().subscribe([&](Scene&, LoadSceneMode) { ++calls; }, listener);
    SceneManager::LoadScene("Second");
    engine.frame();
    Object::Destroy(listener);
    SceneManager::LoadScene("Second");
    engine.runFrames(2);
    // Only the first load was counted; the second came after the owner's removal was requested.
    EXPECT_EQ(calls, 1);
}

}  // namespace
