/*
 * Steps a special zombie through its animation states, first by direct calls and then by keys, and
 * reads the result from its Animator. Both ways must end in the same two places, the preview's own
 * state and the "AnimCount" parameter that picks the clip. The keys count only once developer keys
 * are switched on. The other zombies' templates must not carry the preview component.
 */
#include <gtest/gtest.h>

#include "app/Systems.h"
#include "content/templates/ZombieTemplates.h"
#include "engine/anim/Animator.h"
#include "engine/core/Core.h"
#include "engine/input/Input.h"
#include "game/zombies/SpecialZombie.h"
#include "game/zombies/ZombieController.h"

using namespace gw;
using State = SpecialZombie::e_AnimState;

namespace {

// The table's zombies as their templates build them, with every engine
// system but outside any level.
struct ZombieTemplatesTest : testing::Test {
    Engine engine;
    void SetUp() override {
        installSystems(engine, true);
        content::registerZombieTemplates();
    }
    // The switch belongs to `Input`, not to the engine of one test, so it would stay on for the
    // next.
    void TearDown() override { Input::setDevKeys(false); }
    static int animCount(GameObject* z) { return z->GetComponentInChildren<Animator>()->GetInteger("AnimCount"); }
    // The key is down for one whole frame, then up for another, so the next press is seen as a new
    // one.
    void press(KeyCode key) {
        Input::injectKey(key, true);
        engine.frame();
        Input::injectKey(key, false);
        engine.frame();
    }
};

TEST_F(ZombieTemplatesTest, the_special_zombies_preview_their_clips_by_state_and_by_developer_key) {
    for (const char* name : {"Walker", "Crawler", "Batterer"})
        EXPECT_EQ(Template(name).Instantiate()->GetComponent<SpecialZombie>(), nullptr) << name;
    GameObject* brute = Template("Brute").Instantiate({20, 0, 0});
    auto* preview = brute->GetComponent<SpecialZombie>();
    ASSERT_NE(preview, nullptr);
    // The clip numbers below are those of a non-human zombie, so this has to hold first.
    ASSERT_FALSE(brute->GetComponent<ZombieController>()->Is_HumanType);
    engine.frame();

    struct Case {
        State state;
        int animCount;  // the non-human clip of that state
    } cases[] = {{State::Idle, 0}, {State::Walk, 1}, {State::Hit, 2}, {State::Attack, 4}, {State::Dead, 3}};
    for (const Case& c : cases) {
        preview->Set_AnimState(c.state);
        EXPECT_EQ(preview->m_Animstate, c.state);
        EXPECT_EQ(animCount(brute), c.animCount) << int(c.state);
    }

    preview->Set_AnimState(State::Idle);
    press(KeyCode::W);  // a player walking forward leaves the zombie's clip alone
    EXPECT_EQ(animCount(brute), 0);
    Input::setDevKeys(true);
    struct Key {
        KeyCode key;
        State state;
        int animCount;
    } keys[] = {{KeyCode::W, State::Walk, 1}, {KeyCode::A, State::Attack, 4}, {KeyCode::H, State::Hit, 2}};
    // Each key asks for a state different from the one before it; an ignored key would leave the
    // old state and fail.
    for (const Key& k : keys) {
        press(k.key);
        EXPECT_EQ(preview->m_Animstate, k.state);
        EXPECT_EQ(animCount(brute), k.animCount) << int(k.state);
    }
}

}  // namespace
