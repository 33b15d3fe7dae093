/*
 * Checks what installing the systems does, first headless on an empty engine and then on a level
 * that is already running. The fixture loads a level and a zombie with no systems present, so each
 * test can look at the state before installation and again after it. Physics, navigation,
 * animation and audio must all pick up objects that were created earlier.
 */
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "app/Systems.h"
#include "content/Content.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Core.h"
#include "engine/input/Input.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Ragdoll.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Window.h"
#include "game/core/SoundManager.h"
#include "game/core/StaticVariables.h"
#include "game/player/Playercontrol.h"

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
    // SDL_WasInit returns the subsystems that are up out of those asked about, so 0 means video
    // was never started, not merely that no window is open.
    EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
    EXPECT_EQ(SDL_GL_GetCurrentContext(), nullptr);
}

// The systems installed once a level is already loaded, as a tool or a test
// that adds one late would: each takes in what the level built without it.
struct LateSystemsTest : testing::Test {
    Engine engine;
    GameObject* zombie = nullptr;
    glm::vec3 ground{0};

    void SetUp() override {
        Input::reset();
        // The scenes must be registered and the level chosen before the load is requested. The
        // load itself takes place in the frame that follows, and only then is there a player to
        // place the zombie beside. The second frame lets the new zombie start.
        content::registerAll();
        StaticVariables::_iSelectedLevel(1);
        SceneManager::LoadScene("Haunted School");
        engine.frame();
        ASSERT_TRUE(Playercontrol::Obj);
        ground = Playercontrol::Obj->transform().position();
        zombie = Template("Walker").Instantiate(ground + glm::vec3(2, 0, 0));
        engine.frame();
    }
    void TearDown() override { Input::reset(); }
};

TEST_F(LateSystemsTest, physics_and_navigation_take_in_the_level_built_before_them) {
    auto* agent = zombie->GetComponent<NavMeshAgent>();
    ASSERT_NE(agent, nullptr);
    // The same ray is cast again after installation. Missing the ground here proves that the later
    // hit comes from the installed physics system. It starts 1 above the ground and reaches 3, so
    // it would pass well through the floor.
    EXPECT_FALSE(Physics::Raycast(ground + glm::vec3(0, 1, 0), {0, -1, 0}, 3));
    EXPECT_FALSE(agent->isOnNavMesh());

    installSystems(engine, true);
    RaycastHit hit;
    // No frame runs between the installation and these checks, so the existing colliders and
    // agents must be taken in during installation itself.
    EXPECT_TRUE(Physics::Raycast(ground + glm::vec3(0, 1, 0), {0, -1, 0}, hit, 3));
    EXPECT_TRUE(agent->isOnNavMesh());
    // The zombie's own collider joined too: a ray at its body finds it.
    ASSERT_TRUE(Physics::Raycast(zombie->transform().position() + glm::vec3(-1.5f, 1, 0), {1, 0, 0}, hit, 3));
    EXPECT_TRUE(hit.transform->IsChildOf(&zombie->transform()));
    // Its ragdoll, built on attach, is joined as one built with physics is.
    ASSERT_NE(zombie->GetComponent<Ragdoll>(), nullptr);
    auto* physics = engine.system<PhysicsSystem>();
    const size_t joints = physics->jointCount();
    EXPECT_GT(joints, 0u);
    Template("Walker").Instantiate(ground + glm::vec3(-2, 0, 0));
    engine.frame();
    // A second zombie from the same template must add exactly as many joints as the first. Had the
    // first ragdoll been joined partly or twice, the total would not be double.
    EXPECT_EQ(physics->jointCount(), 2 * joints);
}

TEST_F(LateSystemsTest, animators_and_sound_sources_made_before_their_systems_are_stepped_by_them) {
    auto* animator = zombie->GetComponentInChildren<Animator>();
    ASSERT_NE(animator, nullptr);
    // The sources are collected before installation, so the test mutes those that the audio system
    // had to adopt.
    std::vector<AudioSource*> sources = Object::FindObjectsOfType<AudioSource>();
    ASSERT_TRUE(SoundManager::Instance && SoundManager::Instance->m_BGAudioSource);
    AudioSource* music = SoundManager::Instance->m_BGAudioSource.get();
    ASSERT_TRUE(music->isPlaying());

    installSystems(engine, true);
    const float before = animator->GetCurrentAnimatorStateInfo(0).normalizedTime;
    engine.runFor(0.5);
    EXPECT_GT(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, before);
    // Settings changed on a playing source reach its sound at the end of the frame.
    for (AudioSource* s : sources) s->mute = true;
    engine.frame();
    // Two floats for each of the 1024 frames, one for each channel.
    std::vector<float> buffer(2 * 1024);
    AudioMixer::shared().mix(buffer.data(), 1024);
    // Comparing by absolute value finds the loudest sample of either sign; if that one is 0, the
    // whole buffer is silent.
    EXPECT_EQ(*std::max_element(buffer.begin(), buffer.end(), [](float a, float b) { return std::abs(a) < std::abs(b); }), 0.f);
    // Muting silences a source without stopping it.
    EXPECT_TRUE(music->isPlaying());
}
