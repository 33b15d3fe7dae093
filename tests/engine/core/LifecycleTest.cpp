/*
 * Pins down when lifecycle hooks run, when removal takes effect, and how lookups, messages,
 * templates and transforms behave. Most tests attach a Recorder to an object, drive the engine
 * frame by frame and compare the journal it writes with the exact expected order. Awake and
 * OnEnable run inside the call that makes an object active, while Start waits for the next frame.
 * For that reason several tests clear the journal after setup, to look only at what follows. The
 * transform tests at the end need no journal and make their own engine.
 */
#include <gtest/gtest.h>

#include "engine/core/Core.h"
#include "tests/engine/core/Recorder.h"

using namespace gw;
using gw::test::Recorder;
using Journal = std::vector<std::string>;

namespace {

// Asks for its own object's removal and then uses that object again, which works only while
// removal is deferred.
struct SelfDestroyer : Behaviour {
    GW_COMPONENT(SelfDestroyer, Behaviour)
public:
    explicit SelfDestroyer(Journal* j) : journal(j) {}
    void Update() override {
        Object::Destroy(gameObject());
        // The Ref must still read as set here; it turns empty only when the object is really
        // removed.
        if (Ref<GameObject>(gameObject())) journal->push_back(gameObject()->name + " still here");
    }
    Journal* journal;
};

struct NeedsChild : Behaviour {
    GW_COMPONENT(NeedsChild, Behaviour)
public:
    // The result depends on whether the child exists by the time Awake runs.
    void Awake() override { sawChild = transform().Find("Muzzle") != nullptr; }
    bool sawChild = false;
};

// Members are destroyed in reverse order of declaration, so swapping these two would leave
// Recorder hooks writing to a dead vector.
struct LifecycleTest : testing::Test {
    Journal journal;  // outlives the engine, whose teardown still writes to it
    Engine engine;
};

TEST_F(LifecycleTest, object_built_active_runs_awake_enable_then_start_before_first_update) {
    GameObject* go = GameObject::Create("A");
    auto* r = go->AddComponent<Recorder>(&journal);
    // Set after AddComponent has already run Awake and OnEnable, but in time for the first Update.
    r->logUpdates = true;
    EXPECT_EQ(journal, (Journal{"A.Awake", "A.OnEnable"}));
    engine.frame();
    EXPECT_EQ(journal, (Journal{"A.Awake", "A.OnEnable", "A.Start", "A.Update", "A.LateUpdate"}));
}

TEST_F(LifecycleTest, object_built_inactive_is_created_only_when_first_activated) {
    GameObject* go = GameObject::Create("A");
    go->SetActive(false);
    auto* r = go->AddComponent<Recorder>(&journal);
    // Frames pass without a single hook, as waking depends on activation and not on time.
    engine.runFrames(3);
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(r->updates, 0);
    go->SetActive(true);
    EXPECT_EQ(journal, (Journal{"A.Awake", "A.OnEnable"}));
    engine.frame();
    EXPECT_EQ(journal.back(), "A.Start");
    // Start and the first Update fall in the same frame.
    EXPECT_EQ(r->updates, 1);
    // Off and on between two frames: OnDisable and OnEnable both run at once and are not cancelled
    // out.
    go->SetActive(false);
    go->SetActive(true);
    engine.frame();
    // Awake and Start happen once; enable and disable each time.
    EXPECT_EQ(journal, (Journal{"A.Awake", "A.OnEnable", "A.Start", "A.OnDisable", "A.OnEnable"}));
}

TEST_F(LifecycleTest, activating_a_parent_creates_its_active_children_but_not_inactive_ones) {
    GameObject* parent = GameObject::Create("P");
    parent->SetActive(false);
    GameObject* child = GameObject::Create("C", parent);
    GameObject* hidden = GameObject::Create("H", parent);
    // Switched off itself, so it stays asleep when the parent wakes; the child is held back only
    // by its parent.
    hidden->SetActive(false);
    parent->AddComponent<Recorder>(&journal);
    child->AddComponent<Recorder>(&journal);
    hidden->AddComponent<Recorder>(&journal);
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_TRUE(child->activeSelf());

    parent->SetActive(true);
    // The parent runs both of its hooks before the child gets any. Disabling goes parent first as
    // well.
    EXPECT_EQ(journal, (Journal{"P.Awake", "P.OnEnable", "C.Awake", "C.OnEnable"}));
    EXPECT_TRUE(child->activeInHierarchy());
    EXPECT_FALSE(hidden->activeInHierarchy());

    journal.clear();
    parent->SetActive(false);
    EXPECT_EQ(journal, (Journal{"P.OnDisable", "C.OnDisable"}));
}

TEST_F(LifecycleTest, disabled_behaviour_is_awoken_but_neither_enabled_nor_updated) {
    GameObject* go = GameObject::Create("A");
    go->SetActive(false);
    auto* r = go->AddComponent<Recorder>(&journal);
    // The component is disabled before it ever wakes. Awake needs only an active object, while
    // OnEnable, Start and Update also need an enabled component.
    r->enabled(false);
    go->SetActive(true);
    engine.runFrames(2);
    EXPECT_EQ(journal, (Journal{"A.Awake"}));
    EXPECT_EQ(r->updates, 0);
    r->enabled(true);
    engine.frame();
    EXPECT_EQ(journal, (Journal{"A.Awake", "A.OnEnable", "A.Start"}));
    EXPECT_EQ(r->updates, 1);
}

TEST_F(LifecycleTest, removal_waits_for_the_end_of_the_frame_and_then_refs_read_empty) {
    GameObject* go = GameObject::Create("A");
    GameObject* child = GameObject::Create("Child", go);
    auto* r = go->AddComponent<Recorder>(&journal);
    auto* cr = child->AddComponent<Recorder>(&journal);
    Ref<GameObject> ref(go);
    Ref<Recorder> childRef(cr);
    // Lets both recorders start now, so that Start does not show up in the journal checked below.
    engine.frame();

    // A behaviour removing its own object mid-update must not be freed under it.
    go->AddComponent<SelfDestroyer>(&journal);
    journal.clear();
    engine.frame();
    EXPECT_FALSE(ref);
    EXPECT_FALSE(childRef);
    // The parent's OnDisable and OnDestroy both come before the child's. The first entry proves
    // the object outlived the Destroy call within the same Update.
    EXPECT_EQ(journal, (Journal{"A still here", "A.OnDisable", "A.OnDestroy", "Child.OnDisable", "Child.OnDestroy"}));
    (void)r;
    EXPECT_EQ(GameObject::Find("A"), nullptr);
}

TEST_F(LifecycleTest, delayed_removal_follows_the_scaled_clock) {
    GameObject* go = GameObject::Create("A");
    Ref<GameObject> ref(go);
    // The delay counts scaled seconds: 0.9 pass, then none during five seconds at scale 0, then
    // 0.2 more bring it to 1.1.
    Object::Destroy(go, 1.0f);
    engine.runFor(0.9);
    EXPECT_TRUE(ref);
    Time::timeScale(0);
    engine.runFor(5);
    EXPECT_TRUE(ref);
    // The scale has to go back to 1, or the remaining 0.1 s would never run out.
    Time::timeScale(1);
    engine.runFor(0.2);
    EXPECT_FALSE(ref);
}

TEST_F(LifecycleTest, removing_one_component_keeps_the_object) {
    GameObject* go = GameObject::Create("A");
    auto* r = go->AddComponent<Recorder>(&journal);
    Ref<Recorder> ref(r);
    Object::Destroy(r);
    engine.frame();
    EXPECT_FALSE(ref);
    EXPECT_EQ(go->GetComponent<Recorder>(), nullptr);
    // Start is still there although Destroy came before the first frame, because the component
    // lives until that frame ends.
    EXPECT_EQ(journal, (Journal{"A.Awake", "A.OnEnable", "A.Start", "A.OnDisable", "A.OnDestroy"}));
}

TEST_F(LifecycleTest, fixed_steps_follow_scaled_time_and_stop_at_time_scale_zero) {
    GameObject* go = GameObject::Create("A");
    auto* r = go->AddComponent<Recorder>(&journal);
    engine.frame();  // starts it
    const int before = r->fixedUpdates;
    engine.runFor(1.0);
    // Fifty steps a second means a fixed step of 0.02 s. Frames and steps do not line up, so one
    // step more or less is allowed.
    EXPECT_NEAR(r->fixedUpdates - before, 50, 1);
    Time::timeScale(0);
    const int frozen = r->fixedUpdates;
    engine.runFor(1.0);
    EXPECT_EQ(r->fixedUpdates, frozen);
    // Scaled time stands still while the unscaled clock keeps running, as the next line checks.
    EXPECT_EQ(Time::deltaTime(), 0.f);
    EXPECT_GT(Time::unscaledDeltaTime(), 0.f);
}

TEST_F(LifecycleTest, template_tree_is_whole_before_its_hooks_run) {
    // The component is added before the child on purpose. If hooks ran during the build, Awake
    // would look for the child too early.
    Template::Register("Gun", [](GameObject& root) {
        root.AddComponent<NeedsChild>();
        GameObject::Create("Muzzle", &root);
    });
    GameObject* parent = GameObject::Create("Hand");
    parent->transform().position({10, 0, 0});
    // The position is given in world space even with a parent: x = 1 under a parent at x = 10
    // makes the local x -9.
    GameObject* gun = Template("Gun").Instantiate({1, 2, 3}, Transform::Euler({0, 90, 0}), parent);
    ASSERT_NE(gun, nullptr);
    EXPECT_TRUE(gun->GetComponent<NeedsChild>()->sawChild);
    EXPECT_EQ(gun->parent(), parent);
    EXPECT_NEAR(gun->transform().position().x, 1.f, 1e-5f);
    EXPECT_NEAR(gun->transform().localPosition().x, -9.f, 1e-5f);
    // An unknown name gives null and a logged message.
    EXPECT_EQ(Template("Nope").Instantiate(), nullptr);
    EXPECT_TRUE(Log::capturedContains("Template 'Nope' is not registered"));
}

TEST_F(LifecycleTest, messages_by_name_reach_every_component_that_has_the_operation) {
    GameObject* go = GameObject::Create("A");
    auto* a = go->AddComponent<Recorder>(&journal);
    // Two components of the same type on one object, to show that a message does not stop at the
    // first receiver.
    auto* b = go->AddComponent<Recorder>(&journal);
    journal.clear();
    go->SendMessage("Ping");
    EXPECT_EQ(journal, (Journal{"A.Ping", "A.Ping"}));
    go->SendMessage("Add", 3);
    go->SendMessage("Scale", 2);  // whole numbers pass where numbers are expected
    EXPECT_EQ(a->total, 3);
    EXPECT_EQ(b->scale, 2.f);

    go->SendMessage("Nope");
    EXPECT_TRUE(Log::capturedContains("SendMessage Nope has no receiver on 'A'!"));
    // A wrong argument type is logged and the operation is not called, so the total stays at 3.
    go->SendMessage("Add", std::string("x"));
    EXPECT_TRUE(Log::capturedContains("Recorder.Add on 'A' takes int but was called with text"));
    EXPECT_EQ(a->total, 3);
}

TEST_F(LifecycleTest, lookups_by_name_path_tag_and_type) {
    GameObject* ui = GameObject::Create("Canvas");
    GameObject* page = GameObject::Create("Pause", ui);
    GameObject* button = GameObject::Create("Btn_Resume", page);
    // Shares its name with the nested button but is an active root, which lets the test tell the
    // two searches apart.
    GameObject* other = GameObject::Create("Btn_Resume");
    button->tag = "Player";
    // Only the page is switched off; the button below it counts as inactive through its parent.
    page->SetActive(false);
    button->AddComponent<Recorder>(&journal);

    EXPECT_EQ(GameObject::Find("Btn_Resume"), other);  // inactive ones are skipped
    EXPECT_EQ(GameObject::Find("Btn_Resume", true), button);
    EXPECT_EQ(GameObject::Find("Pause/Btn_Resume", true), button);
    EXPECT_EQ(GameObject::Find("/Canvas/Pause/Btn_Resume", true), button);
    // A path must name every level; leaving out Pause finds nothing.
    EXPECT_EQ(GameObject::Find("Canvas/Btn_Resume", true), nullptr);
    // Searching from a transform takes a path relative to it and reaches inactive children without
    // a flag.
    EXPECT_EQ(ui->transform().Find("Pause/Btn_Resume"), &button->transform());
    EXPECT_EQ(GameObject::FindWithTag("Player"), nullptr);
    EXPECT_EQ(Object::FindObjectOfType<Recorder>(), nullptr);
    EXPECT_NE(Object::FindObjectOfType<Recorder>(true), nullptr);
    EXPECT_NE(ui->GetComponentInChildren<Recorder>(true), nullptr);
    EXPECT_EQ(ui->GetComponentInChildren<Recorder>(), nullptr);
    page->SetActive(true);
    EXPECT_EQ(GameObject::FindWithTag("Player"), button);
    // The path starts at the root and has no leading slash.
    EXPECT_EQ(button->path(), "Canvas/Pause/Btn_Resume");
}

TEST_F(LifecycleTest, reparenting_keeps_the_world_pose_and_follows_the_new_parents_activity) {
    GameObject* a = GameObject::Create("A");
    GameObject* b = GameObject::Create("B");
    b->transform().position({5, 0, 0});
    // The turned and moved parent makes the local pose differ from the world pose, so a plain copy
    // of local values would fail.
    b->transform().rotation(Transform::Euler({0, 90, 0}));
    b->SetActive(false);
    a->transform().position({1, 2, 3});
    a->AddComponent<Recorder>(&journal);
    journal.clear();
    a->transform().SetParent(&b->transform());
    // The new parent is inactive, so the move itself disables the child.
    EXPECT_EQ(journal, (Journal{"A.OnDisable"}));
    const glm::vec3 p = a->transform().position();
    EXPECT_NEAR(p.x, 1, 1e-4);
    EXPECT_NEAR(p.y, 2, 1e-4);
    EXPECT_NEAR(p.z, 3, 1e-4);
    // Parenting under a child of its own would make a loop.
    b->transform().SetParent(&a->transform());
    EXPECT_EQ(b->parent(), nullptr);
}

TEST(TransformMath, moving_an_ancestor_moves_and_re_versions_every_descendant) {
    Engine engine;
    GameObject* hips = GameObject::Create("Hips");
    GameObject* spine = GameObject::Create("Spine", hips);
    GameObject* hand = GameObject::Create("Hand", spine);
    hand->transform().localPosition({0, 1, 0});
    // Reading the position also brings the cached values up to date before the writes below.
    EXPECT_EQ(hand->transform().position(), glm::vec3(0, 1, 0));
    // Two writes in a row, the second while the subtree is still dirty.
    uint64_t seen = hand->transform().version();
    spine->transform().localPosition({1, 0, 0});
    hips->transform().localPosition({0, 0, 5});
    // The version is asked for before the position, so a pending move must already show in it.
    EXPECT_NE(hand->transform().version(), seen);
    // Without rotations the offsets simply add: (0,0,5) + (1,0,0) + (0,1,0). Small whole numbers
    // are exact in float, so exact comparison works.
    EXPECT_EQ(hand->transform().position(), glm::vec3(1, 1, 5));
    seen = hand->transform().version();
    EXPECT_EQ(hand->transform().version(), seen);  // reading does not change it
    hips->transform().localPosition({0, 0, 6});
    EXPECT_NE(hand->transform().version(), seen);
    EXPECT_EQ(hand->transform().position(), glm::vec3(1, 1, 6));
}

TEST(TransformMath, euler_angles_follow_y_up_z_forward_and_round_trip) {
    Engine engine;
    GameObject* go = GameObject::Create("A");
    go->transform().eulerAngles({0, 90, 0});
    EXPECT_NEAR(go->transform().forward().x, 1, 1e-5);  // yaw 90 faces +X
    go->transform().eulerAngles({30, 0, 0});
    EXPECT_LT(go->transform().forward().y, 0);  // positive pitch looks down
    const glm::vec3 e(10, 200, 30);
    const glm::vec3 back = Transform::ToEuler(Transform::Euler(e));
    // Different angle triples can mean the same rotation, so the test compares quaternions and not
    // angles. The abs is there because q and -q turn alike.
    const glm::quat q1 = Transform::Euler(e), q2 = Transform::Euler(back);
    EXPECT_NEAR(std::abs(glm::dot(q1, q2)), 1, 1e-5);
    go->transform().LookAt({0, 0, -10});
    EXPECT_NEAR(go->transform().forward().z, -1, 1e-5);
}

}  // namespace
