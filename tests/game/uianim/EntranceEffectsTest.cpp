/*
 * Checks effects that play when an element is enabled (moving in, growing, breathing, fading) and
 * a screen fade started by a call. Each element is configured while inactive and then shown, which
 * starts the effect; the tests look at the start, a point on the way and the end. The recurring
 * risk is an interruption: an element switched off halfway must not take its halfway position or
 * size as its resting one.
 */
#include "game/uianim/FadeEffectHandler.h"
#include "game/uianim/FadeInOut.h"
#include "game/uianim/LoopScaleTweenAnim.h"
#include "game/uianim/MoveTweenAnim.h"
#include "game/uianim/ScaleTweenAnim.h"
#include "tests/game/uianim/UIAnimFixture.h"

using namespace gw;
using Move = MoveTweenAnim::eMOVE_MODE;
using Fade = FadeEffectHandler::eFADE_MODE;

namespace {

struct EntranceEffectsTest : test::UIAnimFixture {
    template <class Effect>
    Effect* on(Image* img) {
        return img->gameObject()->AddComponent<Effect>();
    }
    static void show(Component* c, bool on = true) { c->gameObject()->SetActive(on); }
    // The local position, which is what the expected offsets of 1000 are measured in.
    static glm::vec3 at(Component* c) { return c->transform().localPosition(); }
};

TEST_F(EntranceEffectsTest, a_moved_in_panel_comes_from_its_side_and_rests_where_it_was_placed) {
    struct Case {
        Move mode;
        glm::vec3 offset;
    } cases[] = {{Move::Up, {0, 1000, 0}}, {Move::Down, {0, -1000, 0}}, {Move::Left, {-1000, 0, 0}}, {Move::Right, {1000, 0, 0}}};
    for (const Case& c : cases) {
        Image* panel = widget("Panel");
        auto* move = on<MoveTweenAnim>(panel);
        move->_moveMode = c.mode;
        move->tweenType = EaseType::linear;
        // Read before the element is shown, because enabling moves it to its starting side at
        // once.
        const glm::vec3 home = at(move);
        show(move);
        EXPECT_NEAR(glm::distance(at(move), home + c.offset), 0, 1) << int(c.mode);
        engine.runFor(0.6);
        EXPECT_EQ(at(move), home);
        Object::Destroy(panel->gameObject());
    }
}

// An origin position is the hard case: a component that took a zero vector to mean "not recorded
// yet" would record the halfway point on the next enabling. Three interrupted moves would expose
// such a drift.
TEST_F(EntranceEffectsTest, a_panel_at_the_origin_switched_off_mid_move_still_comes_home_to_the_origin) {
    Image* panel = widget("Panel");
    panel->transform().localPosition(glm::vec3(0));
    auto* move = on<MoveTweenAnim>(panel);
    move->tweenType = EaseType::linear;
    for (int enabling = 0; enabling < 3; ++enabling) {
        show(move);
        engine.runFor(0.25);
        EXPECT_GT(at(move).y, 100);  // on its way
        show(move, false);
    }
    show(move);
    engine.runFor(0.6);
    EXPECT_EQ(at(move), glm::vec3(0));
    EXPECT_EQ(move->_InitialPosition, glm::vec3(0));
}

// Without the once flag, each enabling starts again from nothing, so three enablings give a count
// of 3. With it, the second enabling carries on from about half size and the count stays at 1, yet
// the element still reaches full size.
TEST_F(EntranceEffectsTest, a_grown_element_grows_on_every_enabling_or_only_the_first_when_so_set) {
    for (bool once : {false, true}) {
        Image* img = widget("Btn_Next");
        auto* grow = on<ScaleTweenAnim>(img);
        grow->tweenType = EaseType::linear;
        grow->IsAnimOncePerSceneActive = once;
        for (int enabling = 1; enabling <= 2; ++enabling) {
            show(grow);
            const bool grows = !once || enabling == 1;
            engine.frame();
            if (grows) EXPECT_LT(scale(grow).x, 0.1f) << once << enabling;
            else EXPECT_GT(scale(grow).x, 0.5f) << "the first grow goes on, not started over";
            engine.runFor(0.25);
            if (grows) EXPECT_NEAR(scale(grow).y, 0.5f, 0.05f);  // halfway, and left there by the switch-off
            show(grow, false);
        }
        show(grow);
        engine.runFor(0.6);
        EXPECT_EQ(scale(grow), glm::vec3(1)) << "never left part-grown";
        EXPECT_EQ(grow->Animcount, once ? 1 : 3);
        Object::Destroy(img->gameObject());
    }
}

TEST_F(EntranceEffectsTest, the_breathing_starts_after_its_delay_from_its_own_size_on_every_enabling) {
    Image* img = widget("Btn_Play");
    auto* loop = on<LoopScaleTweenAnim>(img);
    // With a 0.5 s delay, the swing peaks at 1.0 s and is back at 1.5 s. The 0.25 s after that
    // leaves it mid-swing for the switch-off.
    loop->_delay = 0.5f;
    show(loop);
    engine.runFor(0.45);
    EXPECT_EQ(scale(loop), glm::vec3(1));
    engine.runFor(0.55);  // the full swing out
    EXPECT_NEAR(scale(loop).x, 1.1f, 0.01f);
    EXPECT_EQ(scale(loop).z, 1);
    engine.runFor(0.5);  // and back
    EXPECT_NEAR(scale(loop).x, 1, 0.01f);
    engine.runFor(0.25);
    show(loop, false);
    // A start left pending by a quick off and on comes once, after the delay.
    show(loop);
    EXPECT_EQ(scale(loop), glm::vec3(1));
    engine.runFor(0.45);
    EXPECT_EQ(scale(loop), glm::vec3(1));
    // Now 0.75 s after the last enabling, a quarter of a second into the swing.
    engine.runFor(0.3);
    EXPECT_GT(scale(loop).x, 1.02f);
    // A leftover start from the earlier enabling would show as a second tween on the same object.
    EXPECT_EQ(TweenSystem::current()->count(img->gameObject()), 1);
}

// The start depends on the mode and not on the image's own alpha of 0.5. Halfway through the 0.4 s
// the alpha is the mean of start and amount: (1 + 0.3) / 2 = 0.65 in the last case.
TEST_F(EntranceEffectsTest, a_fade_effect_starts_from_clear_or_solid_and_ends_at_its_amount) {
    struct Case {
        Fade mode;
        float start, amount;
    } cases[] = {{Fade::FadeIn, 0, 0.8f}, {Fade::fadeOut, 1, 0}, {Fade::fadeOut, 1, 0.3f}};
    for (const Case& c : cases) {
        Image* img = widget("Shade");
        img->color = Color(0.2f, 0.3f, 0.4f, 0.5f);
        auto* fade = on<FadeEffectHandler>(img);
        fade->_fademode = c.mode;
        fade->fadeAmount = c.amount;
        fade->fadeTime = 0.4f;
        show(fade);
        EXPECT_EQ(img->color.a, c.start);
        engine.runFor(0.2);
        EXPECT_NEAR(img->color.a, (c.start + c.amount) / 2, 0.05f);
        engine.runFor(0.3);
        EXPECT_FLOAT_EQ(img->color.a, c.amount);
        EXPECT_EQ(img->color.b, 0.4f);  // the colour kept
        Object::Destroy(img->gameObject());
    }
}

TEST_F(EntranceEffectsTest, the_screen_fade_darkens_holds_and_clears) {
    Image* screen = image("FadeImage", {640, 360}, {1280, 720});
    screen->color = Color(0, 0, 0, 0);
    auto* fader = screen->gameObject()->AddComponent<FadeInOut>();
    fader->FadeImage = screen;
    // One frame lets the component register itself as the shared instance, through which the fade
    // is then called.
    engine.frame();
    ASSERT_EQ(FadeInOut::_instance.get(), fader);
    FadeInOut::_instance->Call_Fade(0.01f);
    // The waits add up: about half dark at 0.15 s, fully dark at 0.27 s, still dark at 0.37 s and
    // clear again by 0.67 s.
    engine.runFor(0.15);
    EXPECT_NEAR(screen->color.a, 0.55f, 0.1f);
    engine.runFor(0.12);
    EXPECT_EQ(screen->color.a, 1);
    engine.runFor(0.1);
    EXPECT_EQ(screen->color.a, 1);  // held
    engine.runFor(0.3);
    EXPECT_EQ(screen->color.a, 0);
    Object::Destroy(screen->gameObject());
    engine.frame();
    // The shared reference has to read as empty once its object is gone, so a later caller does
    // not reach a destroyed fader.
    EXPECT_FALSE(FadeInOut::_instance);
}

}  // namespace
