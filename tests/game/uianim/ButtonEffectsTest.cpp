/*
 * Checks button effects that change an element's scale: a dip or punch on press, and a highlight
 * that pulses after a wait. Touches go to the screen centre, where the helper puts its button, and
 * the tests sample the scale frame by frame or after a set time. The rule they share is that an
 * element ends at its own size, even when it is pressed again or switched off in mid-animation.
 */
#include <functional>

#include "game/uianim/ButtonAnimation.h"
#include "game/uianim/ButtonClickEffect.h"
#include "game/uianim/ButtonHighLightScript.h"
#include "game/uianim/UIButtonClickAnimation.h"
#include "engine/ui/Button.h"
#include "tests/game/uianim/UIAnimFixture.h"

using namespace gw;

namespace {

struct ButtonEffectsTest : test::UIAnimFixture {
    // A live button at the screen centre carrying the effect.
    template <class Effect>
    Effect* button(const char* name) {
        // The effect is added before the object is activated, so its first enabling finds the
        // image and the button in place.
        Image* img = widget(name);
        img->gameObject()->AddComponent<Button>();
        auto* e = img->gameObject()->AddComponent<Effect>();
        img->gameObject()->SetActive(true);
        return e;
    }
};

TEST_F(ButtonEffectsTest, a_pressed_button_dips_and_comes_back_to_its_size) {
    struct Case {
        const char* name;
        // The two effects are unrelated types, so each case carries a function that builds its
        // button and returns it as a plain Component.
        std::function<Component*(ButtonEffectsTest&)> make;
        float backBy;  // seconds after the press
    } cases[] = {
        {"ButtonClickEffect", [](ButtonEffectsTest& t) { return t.button<ButtonClickEffect>("Btn_A"); }, 0.2f},
        {"UIButtonClickAnimation", [](ButtonEffectsTest& t) { return t.button<UIButtonClickAnimation>("Btn_B"); }, 0.35f},
    };
    for (const Case& c : cases) {
        Component* effect = c.make(*this);
        touchDown(0, {640, 360});
        // Keeps the smallest value seen on each axis over nine frames, because the frame on which
        // the dip is deepest need not be the last one.
        glm::vec3 lowest(1);
        for (int i = 0; i < 9; ++i) {
            engine.frame();
            lowest = glm::min(lowest, scale(effect));
        }
        EXPECT_NEAR(lowest.x, 0.9f, 0.005f) << c.name;
        EXPECT_NEAR(lowest.z, 0.9f, 0.005f) << c.name;
        touchUp(0, {640, 360});
        engine.runFor(c.backBy);
        EXPECT_EQ(scale(effect), glm::vec3(1)) << c.name;
        // Pressed again mid-dip, it still settles at its size.
        tap({640, 360});
        // Short enough to land inside the dip. An effect that took its current, shrunken scale as
        // the size to return to would settle below 1 here.
        engine.runFor(0.05);
        tap({640, 360});
        engine.runFor(c.backBy + 0.1f);
        EXPECT_EQ(scale(effect), glm::vec3(1)) << c.name;
        // The next case puts its button at the same point, so this one has to be gone before the
        // next touch.
        Object::Destroy(effect->gameObject());
        engine.frame();
    }
}

TEST_F(ButtonEffectsTest, the_punch_on_press_plays_on_the_pause_page_too) {
    auto* punch = button<ButtonAnimation>("Btn_Resume");
    // With the game clock stopped, the punch can move only if it runs on unscaled time. The scale
    // is set back to 1 at the end because it is global.
    Time::timeScale(0);
    touchDown(0, {640, 360});
    engine.runFor(0.1);
    EXPECT_GT(std::abs(scale(punch).x - 1), 0.05f);
    EXPECT_EQ(scale(punch).z, 1);  // only x and y are punched
    touchUp(0, {640, 360});
    engine.runFor(0.5);
    EXPECT_EQ(scale(punch), glm::vec3(1));
    Time::timeScale(1);
}

// The pulse needs a scale of exactly 1 on all three axes. A small change on x alone, a change on z
// alone and a zero scale each rule it out.
TEST_F(ButtonEffectsTest, the_highlight_pulses_only_an_element_left_at_its_own_size) {
    struct Case {
        glm::vec3 at;
        bool pulses;
    } cases[] = {{glm::vec3(1), true}, {glm::vec3(0.95f, 1, 1), false}, {glm::vec3(1, 1, 1.2f), false}, {glm::vec3(0), false}};
    for (const Case& c : cases) {
        Image* img = widget("Btn_Play");
        img->transform().localScale(c.at);
        img->gameObject()->AddComponent<ButtonHighLightScript>();
        img->gameObject()->SetActive(true);
        engine.runFor(1.9);
        EXPECT_EQ(scale(img), c.at) << "no pulse before the wait is over";
        // Start values outside the expected range, so the first sample replaces both. The spread
        // between them shows movement without depending on which frame is read.
        float lowest = 10, highest = 0;
        for (int i = 0; i < 60; ++i) {
            engine.frame();
            lowest = std::min(lowest, scale(img).x);
            highest = std::max(highest, scale(img).x);
        }
        if (c.pulses) {
            EXPECT_GT(highest - lowest, 0.05f);
        } else {
            EXPECT_EQ(scale(img), c.at);
        }
        Object::Destroy(img->gameObject());
        engine.frame();
    }
}

TEST_F(ButtonEffectsTest, a_highlight_switched_off_mid_pulse_pulses_again_from_its_own_size) {
    Image* img = widget("Btn_Buy");
    img->gameObject()->AddComponent<ButtonHighLightScript>();
    img->gameObject()->SetActive(true);
    // The wait takes a little over 1.9 s, so at 2.3 s the pulse is under way. Switching off
    // restores the size at once, and switching on starts the full wait again: still at 1 after 1.9
    // s, moving by 2.2 s.
    engine.runFor(2.3);
    ASSERT_NE(scale(img), glm::vec3(1));  // caught mid-swing
    img->gameObject()->SetActive(false);
    EXPECT_EQ(scale(img), glm::vec3(1));
    img->gameObject()->SetActive(true);
    engine.runFor(1.9);
    EXPECT_EQ(scale(img), glm::vec3(1));
    engine.runFor(0.3);
    EXPECT_NE(scale(img), glm::vec3(1));
}

}  // namespace
