/*
 * Checks one tween component that can slide, scale, fade or fill an element, and the page handler
 * that runs a group of them. Enabling puts an element in its "out" state, Call_Anim brings it to
 * its designed state and Reverse_Anim sends it away again. The tests follow that cycle, interrupt
 * it with a fresh enabling and repeat it at several window sizes. Designed positions have to
 * survive all of this, although the same field also holds the off-screen position while the
 * element waits.
 */
#include <gtest/gtest.h>

#include "engine/core/Core.h"
#include "engine/device/Screen.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/uianim/PageAnimHandler.h"
#include "game/uianim/TweenHandler.h"

using namespace gw;
using E = TweenHandler::e_EffectType;
using From = TweenHandler::e_SlideFrom;

namespace {

// A page of elements on a 1280 x 720 screen, each built inactive so its
// effect is configured before its first enabling, as a scene does.
struct TweenHandlerTest : testing::Test {
    Engine engine;
    GameObject* page = nullptr;
    // The size is fixed before any element is made, because the off-screen positions are worked
    // out from it at enabling.
    TweenHandlerTest() {
        Screen::setSize(1280, 720);
        engine.addSystem<TweenSystem>();
        page = RectTransform::Create("Page")->gameObject();
    }
    // Returns an element that has already been enabled once and so is already in its "out" state.
    // Fields changed afterwards that matter at enabling need the element switched off and on
    // again.
    TweenHandler* element(E effect, From from = From::None, glm::vec2 at = {100, 50}, glm::vec2 anchor = {0.5f, 0.5f}) {
        RectTransform* rt = RectTransform::Create("Element", page);
        // Equal anchors fix the element to one point of its parent, so the anchored position is a
        // plain offset from that point.
        rt->anchorMin = rt->anchorMax = anchor;
        rt->anchoredPosition(at);
        rt->gameObject()->SetActive(false);
        rt->gameObject()->AddComponent<Image>()->color = Color(1, 0.5f, 0.5f, 0.8f);
        auto* t = rt->gameObject()->AddComponent<TweenHandler>();
        t->m_EffectType = effect;
        t->m_SlideFrom = from;
        // Half a second, which is why most waits below are 0.6 s: the animation is over by then.
        t->mf_Time = 0.5f;
        rt->gameObject()->SetActive(true);
        return t;
    }
    static glm::vec2 at(TweenHandler* t) { return t->m_rect->anchoredPosition(); }
    static Image* img(TweenHandler* t) { return t->GetComponent<Image>(); }
};

// The waiting place is half the screen plus 200 along the slide's axis, with the other coordinate
// kept: from the left x is -(640 + 200) = -840, and from above y is 200 + 360 = 560.
TEST_F(TweenHandlerTest, a_slide_waits_beyond_its_edge_and_comes_in_to_where_it_was_designed) {
    struct Case {
        From from;
        glm::vec2 out;
    } cases[] = {
        {From::Left, {-(0.5f * 1280 + 200), 50}},
        {From::Right, {0.5f * 1280 + 200, 50}},
        {From::Up, {100, 200 + 0.5f * 720}},
        {From::Down, {100, -(200 + 0.5f * 720)}},
    };
    for (const Case& c : cases) {
        TweenHandler* t = element(E::Slide, c.from);
        EXPECT_EQ(at(t), c.out);
        t->Call_Anim();
        engine.runFor(0.6);
        EXPECT_EQ(at(t), glm::vec2(100, 50));
        t->Reverse_Anim();
        engine.runFor(0.6);
        // Sliding out goes further than the waiting place, at least 1500 along one axis, so these
        // are two separate distances.
        EXPECT_GE(std::max(std::abs(at(t).x), std::abs(at(t).y)), 1500.f);
    }
}

// At 0.2 s of 0.5 s the element lies between -840 and 100. The second call must start from there;
// the jump to the edge belongs to enabling alone.
TEST_F(TweenHandlerTest, a_slide_in_again_without_an_enabling_starts_from_where_it_is) {
    TweenHandler* t = element(E::Slide, From::Left);
    t->Call_Anim();
    engine.runFor(0.2);
    const glm::vec2 midway = at(t);
    EXPECT_GT(midway.x, -840.f);
    EXPECT_LT(midway.x, 100.f);
    t->Call_Anim();
    engine.frame();
    EXPECT_GE(at(t).x, midway.x);  // no jump back to the edge
    engine.runFor(0.6);
    EXPECT_EQ(at(t), glm::vec2(100, 50));
}

TEST_F(TweenHandlerTest, a_slide_from_nowhere_stays_put_but_still_fades_and_switches_its_background) {
    TweenHandler* t = element(E::Slide, From::None);
    // The helper has already enabled the element with default flags, so it is switched off and on
    // for the new ones to take effect.
    t->gameObject()->SetActive(false);
    t->mb_WithAlphaFade = true;
    t->mb_isBG = true;
    t->mf_AlphaVal = 0.8f;
    t->gameObject()->SetActive(true);
    EXPECT_EQ(at(t), glm::vec2(100, 50));
    EXPECT_EQ(img(t)->color.a, 0);
    EXPECT_FALSE(img(t)->enabled());
    t->Call_Anim();
    EXPECT_TRUE(img(t)->enabled());
    engine.runFor(0.6);
    EXPECT_EQ(at(t), glm::vec2(100, 50));
    EXPECT_FLOAT_EQ(img(t)->color.a, 0.8f);
    t->Reverse_Anim();
    // The background goes off as soon as the reverse begins, without waiting for the fade to
    // finish.
    EXPECT_FALSE(img(t)->enabled());
    engine.runFor(0.6);
    EXPECT_EQ(at(t), glm::vec2(100, 50));
    EXPECT_EQ(img(t)->color.a, 0);
}

TEST_F(TweenHandlerTest, a_grown_element_shrinks_away_in_a_tenth_of_a_second_whatever_its_time) {
    TweenHandler* t = element(E::Scale);
    // A time of 2 s makes the difference visible: growing needs the long wait, while 0.15 s is
    // enough for shrinking.
    t->mf_Time = 2;
    EXPECT_EQ(t->transform().localScale(), glm::vec3(0));
    t->Call_Anim();
    engine.runFor(2.1);
    // Compared on x and y alone; the test makes no claim about z after the grow.
    EXPECT_EQ(glm::vec2(t->transform().localScale()), glm::vec2(1, 1));
    t->Reverse_Anim();
    engine.runFor(0.15);
    EXPECT_EQ(glm::vec2(t->transform().localScale()), glm::vec2(0, 0));
}

TEST_F(TweenHandlerTest, an_image_fade_out_ends_at_nothing_though_it_heads_for_the_recorded_alpha) {
    TweenHandler* t = element(E::AlphaFade);
    EXPECT_EQ(t->mc_Originalcolor.a, 0.8f);
    EXPECT_EQ(img(t)->color.a, 0);
    EXPECT_EQ(img(t)->color.g, 0.5f);  // the other channels kept
    // Differs from the recorded 0.8, so the check after the fade-in shows that the set value is
    // the target.
    t->mf_AlphaVal = 1;
    t->Call_Anim();
    engine.runFor(0.6);
    EXPECT_FLOAT_EQ(img(t)->color.a, 1);
    t->Reverse_Anim();
    engine.runFor(0.6);
    EXPECT_EQ(img(t)->color.a, 0);
}

TEST_F(TweenHandlerTest, fills_and_single_axis_grows_run_both_ways) {
    TweenHandler* fill = element(E::ImageFill);
    fill->mf_FillVal = 0.7f;
    TweenHandler* wide = element(E::Scale_X);
    TweenHandler* tall = element(E::Scale_Y);
    EXPECT_EQ(img(fill)->fillAmount(), 0);
    // A single-axis grow flattens only its own axis and leaves the others at 1.
    EXPECT_EQ(wide->transform().localScale(), glm::vec3(0, 1, 1));
    EXPECT_EQ(tall->transform().localScale(), glm::vec3(1, 0, 1));
    for (TweenHandler* t : {fill, wide, tall}) t->Call_Anim();
    engine.runFor(0.6);
    EXPECT_FLOAT_EQ(img(fill)->fillAmount(), 0.7f);
    EXPECT_EQ(wide->transform().localScale(), glm::vec3(1));
    EXPECT_EQ(tall->transform().localScale(), glm::vec3(1));
    for (TweenHandler* t : {fill, wide, tall}) t->Reverse_Anim();
    engine.runFor(0.6);
    EXPECT_EQ(img(fill)->fillAmount(), 0);
    EXPECT_EQ(wide->transform().localScale().x, 0);
    EXPECT_EQ(tall->transform().localScale().y, 0);
}

TEST_F(TweenHandlerTest, a_page_animates_all_its_elements_and_an_enabling_snaps_them_back_out) {
    TweenHandler* slide = element(E::Slide, From::Right);
    TweenHandler* grow = element(E::Scale);
    // The handler is added while the page is off, so its first enabling happens with both elements
    // already under the page.
    page->SetActive(false);
    auto* handler = page->AddComponent<PageAnimHandler>();
    page->SetActive(true);
    // The list fills itself from the page's elements; nothing here assigns it.
    ASSERT_EQ(handler->Tween_Objs.size(), 2u);
    handler->Call_TweenIn();
    engine.runFor(0.6);
    EXPECT_EQ(at(slide), glm::vec2(100, 50));
    EXPECT_EQ(grow->transform().localScale().x, 1);

    // Both elements are at rest in the "in" state here, so the snap back must come from the
    // enabling and not from Call_TweenOut.
    page->SetActive(false);
    page->SetActive(true);  // left "in", enabled again
    EXPECT_EQ(at(slide).x, 0.5f * 1280 + 200);
    EXPECT_EQ(grow->transform().localScale().x, 0);
    handler->Call_TweenIn();
    engine.runFor(0.6);
    EXPECT_EQ(at(slide), glm::vec2(100, 50));  // the designed spot survives the time it spent off-screen

    // Leaves the handler's list with an entry whose object no longer exists. The call below has to
    // get past it and still move the slide.
    Object::Destroy(grow->gameObject());
    engine.frame();
    handler->Call_TweenOut();  // an entry gone is skipped
    engine.runFor(0.6);
    EXPECT_GE(at(slide).x, 1500.f);
}

// Each effect is cut off at 0.2 s of its 0.5 s. The 0.6 s after the new enabling is long enough
// for a tween that was not stopped to carry the element back in, which the final checks would
// catch.
TEST_F(TweenHandlerTest, an_enabling_mid_animation_stops_every_effect_and_leaves_the_element_out) {
    struct Case {
        E effect;
        From from;
    } cases[] = {{E::Slide, From::Left}, {E::Scale, From::None}, {E::AlphaFade, From::None},
                 {E::ImageFill, From::None}, {E::Scale_X, From::None}, {E::Scale_Y, From::None}};
    for (const Case& c : cases) {
        TweenHandler* t = element(c.effect, c.from);
        t->gameObject()->SetActive(false);
        // Turned on for all but the effect that is itself a fade, so the other five run two
        // animations at once and both have to be stopped.
        t->mb_WithAlphaFade = c.effect != E::AlphaFade;
        t->mf_AlphaVal = 1;
        t->gameObject()->SetActive(true);
        // Taken after enabling, so for the slide this is the off-screen position it must return
        // to.
        const glm::vec2 waiting = at(t);
        t->Call_Anim();
        engine.runFor(0.2);
        t->gameObject()->SetActive(false);
        t->gameObject()->SetActive(true);
        engine.runFor(0.6);
        const glm::vec3 scale = t->transform().localScale();
        switch (c.effect) {
            case E::Slide: EXPECT_EQ(at(t), waiting); break;
            case E::Scale: EXPECT_EQ(scale, glm::vec3(0)); break;
            // Its result is the alpha, which is checked for every effect after the switch.
            case E::AlphaFade: break;
            case E::ImageFill: EXPECT_EQ(img(t)->fillAmount(), 0); break;
            case E::Scale_X: EXPECT_EQ(scale.x, 0); break;
            case E::Scale_Y: EXPECT_EQ(scale.y, 0); break;
        }
        EXPECT_EQ(img(t)->color.a, 0) << int(c.effect);  // its fade stopped too
    }
}

// On a scaled canvas, as every page has, a slide waits and leaves beyond the
// window's edge whatever the window's size.
TEST_F(TweenHandlerTest, a_slide_waits_and_leaves_off_the_window_at_every_window_size) {
    page->AddComponent<Canvas>();
    page->AddComponent<CanvasScaler>();
    auto offScreen = [](TweenHandler* t) {
        // Used as a corner in x and y with the size in z and w. A rectangle that only touches the
        // window's edge already counts as outside.
        const glm::vec4 r = t->m_rect->worldRect();
        return r.x + r.z <= 0 || r.x >= float(Screen::width()) || r.y + r.w <= 0 || r.y >= float(Screen::height());
    };
    // Covers smaller, wider and upright windows, so neither a fixed distance nor one taken from
    // the width alone is taken for granted.
    const glm::ivec2 windows[] = {{640, 360}, {1280, 720}, {2560, 1080}, {720, 1280}};
    // The centre and two opposite corners: an element tied to a corner has a different distance to
    // each edge, so an offset that clears the window from the centre need not do so from there.
    const glm::vec2 anchors[] = {{0.5f, 0.5f}, {0, 0}, {1, 1}};
    for (const glm::ivec2 w : windows) {
        Screen::setSize(w.x, w.y);
        for (const glm::vec2 anchor : anchors)
            for (From from : {From::Left, From::Right, From::Up, From::Down}) {
                // Created after the window size is set, because the waiting position is worked out
                // when the element is enabled.
                TweenHandler* t = element(E::Slide, from, {0, 0}, anchor);
                // Names the window, side and anchor in each failure message, since the nested
                // loops run 4 x 3 x 4 = 48 combinations.
                const std::string what = std::to_string(w.x) + "x" + std::to_string(w.y) + " from " + std::to_string(int(from)) +
                                         " anchor " + std::to_string(anchor.x);
                EXPECT_TRUE(offScreen(t)) << "waiting, " << what;
                t->Call_Anim();
                engine.runFor(0.6);
                EXPECT_EQ(at(t), glm::vec2(0)) << what;
                t->Reverse_Anim();
                engine.runFor(0.6);
                EXPECT_TRUE(offScreen(t)) << "gone, " << what;
                Object::Destroy(t->gameObject());
            }
    }
}

}  // namespace
