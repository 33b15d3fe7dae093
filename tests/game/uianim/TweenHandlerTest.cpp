#include <gtest/gtest.h>

#include "engine/core/Core.h"
#include "engine/device/Screen.h"
#include "engine/tween/TweenSystem.h"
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
    TweenHandlerTest() {
        Screen::setSize(1280, 720);
        engine.addSystem<TweenSystem>();
        page = RectTransform::Create("Page")->gameObject();
    }
    TweenHandler* element(E effect, From from = From::None, glm::vec2 at = {100, 50}) {
        RectTransform* rt = RectTransform::Create("Element", page);
        rt->anchorMin = rt->anchorMax = {0.5f, 0.5f};
        rt->anchoredPosition(at);
        rt->gameObject()->SetActive(false);
        rt->gameObject()->AddComponent<Image>()->color = Color(1, 0.5f, 0.5f, 0.8f);
        auto* t = rt->gameObject()->AddComponent<TweenHandler>();
        t->m_EffectType = effect;
        t->m_SlideFrom = from;
        t->mf_Time = 0.5f;
        rt->gameObject()->SetActive(true);
        return t;
    }
    static glm::vec2 at(TweenHandler* t) { return t->m_rect->anchoredPosition(); }
    static Image* img(TweenHandler* t) { return t->GetComponent<Image>(); }
};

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
        EXPECT_GE(std::max(std::abs(at(t).x), std::abs(at(t).y)), 1500.f);
    }
}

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
    EXPECT_FALSE(img(t)->enabled());
    engine.runFor(0.6);
    EXPECT_EQ(at(t), glm::vec2(100, 50));
    EXPECT_EQ(img(t)->color.a, 0);
}

TEST_F(TweenHandlerTest, a_grown_element_shrinks_away_in_a_tenth_of_a_second_whatever_its_time) {
    TweenHandler* t = element(E::Scale);
    t->mf_Time = 2;
    EXPECT_EQ(t->transform().localScale(), glm::vec3(0));
    t->Call_Anim();
    engine.runFor(2.1);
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
    page->SetActive(false);
    auto* handler = page->AddComponent<PageAnimHandler>();
    page->SetActive(true);
    ASSERT_EQ(handler->Tween_Objs.size(), 2u);
    handler->Call_TweenIn();
    engine.runFor(0.6);
    EXPECT_EQ(at(slide), glm::vec2(100, 50));
    EXPECT_EQ(grow->transform().localScale().x, 1);

    page->SetActive(false);
    page->SetActive(true);  // left "in", enabled again
    EXPECT_EQ(at(slide).x, 0.5f * 1280 + 200);
    EXPECT_EQ(grow->transform().localScale().x, 0);
    handler->Call_TweenIn();
    engine.runFor(0.6);
    EXPECT_EQ(at(slide), glm::vec2(100, 50));  // the designed spot survives the time it spent off-screen

    Object::Destroy(grow->gameObject());
    engine.frame();
    handler->Call_TweenOut();  // an entry gone is skipped
    engine.runFor(0.6);
    EXPECT_GE(at(slide).x, 1500.f);
}

}  // namespace
