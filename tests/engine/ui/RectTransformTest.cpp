/*
 * Checks where rects end up on screen and how screen points map back into them. Layout comes from
 * anchors, pivot, size and offsets in canvas units, and the canvas scale then turns it into
 * pixels. The tests set these values and read rect, size or worldRect straight away, with no frame
 * in between, so results must reflect the latest settings at once. The rect vectors hold x, y,
 * width and height.
 */
#include <gtest/gtest.h>

#include "engine/ui/RectTransformUtility.h"
#include "tests/engine/ui/UIFixture.h"

using namespace gw;
using gw::test::UIFixture;

namespace {

// Compares the axes separately to within a thousandth, with the label telling which case failed.
void expectNear(glm::vec2 got, glm::vec2 want, const std::string& what) {
    EXPECT_NEAR(got.x, want.x, 1e-3f) << what;
    EXPECT_NEAR(got.y, want.y, 1e-3f) << what;
}

using RectTransformTest = UIFixture;

TEST_F(RectTransformTest, local_point_in_a_rect_pivoted_at_its_lower_right_runs_from_minus_width_to_zero_and_zero_to_height) {
    // A stick background 300×200 at the lower right of the screen, pivot at its lower-right corner.
    RectTransform* rt = RectTransform::Create("Joystick", canvasRect->gameObject());
    // Anchored to the corner (1280, 0) and moved by (-40, 30), the pivot lands on screen at (1240,
    // 30). The canvas scale is 1 here, so canvas units equal pixels.
    rt->anchorMin = rt->anchorMax = {1, 0};
    rt->pivot = {1, 0};
    rt->sizeDelta = {300, 200};
    rt->anchoredPosition({-40, 30});
    // The rect is measured from the pivot, so a pivot at the lower right puts the origin a full
    // width to the left, at x -300.
    const glm::vec4 r = rt->rect();
    expectNear({r.x, r.y}, {-300, 0}, "rect origin");
    expectNear({r.z, r.w}, {300, 200}, "rect size");

    // Local points are the screen point minus the pivot's place: for the centre, 1090 - 1240 =
    // -150 and 130 - 30 = 100.
    struct Case {
        glm::vec2 screen;
        glm::vec2 local;
    } cases[] = {
        {{1240, 30}, {0, 0}},        // the pivot itself
        {{940, 30}, {-300, 0}},      // lower-left corner
        {{940, 230}, {-300, 200}},   // upper-left corner
        {{1240, 230}, {0, 200}},     // upper-right corner
        {{1090, 130}, {-150, 100}},  // centre
    };
    for (const Case& c : cases) {
        // Starts at a value that no case expects, so a conversion that reports success without
        // writing a result is caught.
        glm::vec2 local{99};
        ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(rt, c.screen, nullptr, local));
        expectNear(local, c.local, "screen point " + std::to_string(c.screen.x) + "," + std::to_string(c.screen.y));
    }
}

TEST_F(RectTransformTest, a_point_cannot_be_converted_into_a_missing_or_collapsed_rect) {
    // A failed conversion must leave the caller's value alone; the last check reads these numbers
    // back.
    glm::vec2 local{7, 7};
    EXPECT_FALSE(RectTransformUtility::ScreenPointToLocalPointInRectangle(nullptr, {1, 1}, nullptr, local));
    RectTransform* rt = RectTransform::Create("Flat", canvasRect->gameObject());
    // A width scaled to zero puts all local x positions at one screen x, so there is no way to
    // convert back.
    rt->localScale({0, 1, 1});
    EXPECT_FALSE(RectTransformUtility::ScreenPointToLocalPointInRectangle(rt, {1, 1}, nullptr, local));
    EXPECT_EQ(local, glm::vec2(7, 7));
}

// The width and height ratios against 1280×720 are blended by the match value. For 2560×360 they
// are 2 and 0.5; at match 0.5 the middle of their logarithms is log 1, so the scale is 1, where a
// plain average would give 1.25.
TEST_F(RectTransformTest, scaler_maps_reference_layouts_to_other_screens) {
    struct Case {
        glm::ivec2 screen;
        float match;
        float scale;
    } cases[] = {
        {{1280, 720}, 0.5f, 1.f},
        {{2560, 1440}, 0.5f, 2.f},
        {{640, 360}, 1.f, 0.5f},
        {{2560, 720}, 0.f, 2.f},   // width only
        {{2560, 720}, 1.f, 1.f},   // height only
        {{2560, 360}, 0.5f, 1.f},  // twice as wide, half as tall: log-space middle
        {{1920, 1080}, 0.5f, 1.5f},
    };
    // A button at the upper right of the reference layout stays at the upper right.
    RectTransform* rt = RectTransform::Create("Corner", canvasRect->gameObject());
    rt->anchorMin = rt->anchorMax = rt->pivot = {1, 1};
    rt->sizeDelta = {100, 50};
    rt->anchoredPosition({-20, -10});
    for (const Case& c : cases) {
        // Screen size and match change together for each case, and the scale is read without
        // running a frame.
        Screen::setSize(c.screen.x, c.screen.y);
        scaler->matchWidthOrHeight = c.match;
        const std::string what = std::to_string(c.screen.x) + "x" + std::to_string(c.screen.y) + " match " + std::to_string(c.match);
        EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-4f) << what;
        const glm::vec4 r = rt->worldRect();
        // The margin scales with the layout: at 2560×1440 the right edge is at 2560 - 20 × 2 =
        // 2520.
        EXPECT_NEAR(r.x + r.z, float(c.screen.x) - 20 * c.scale, 1e-2f) << what;
        EXPECT_NEAR(r.y + r.w, float(c.screen.y) - 10 * c.scale, 1e-2f) << what;
        EXPECT_NEAR(r.z, 100 * c.scale, 1e-2f) << what;
    }
    scaler->enabled(false);
    Screen::setSize(2560, 1440);
    // With the scaler off, one canvas unit is one pixel, even on a screen twice the reference
    // size.
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 1.f);
}

TEST_F(RectTransformTest, stretched_children_follow_parent_size_offsets_and_local_scale) {
    Screen::setSize(1280, 720);
    RectTransform* panel = RectTransform::Create("Panel", canvasRect->gameObject());
    panel->anchorMin = panel->anchorMax = {0.5f, 0.5f};
    panel->sizeDelta = {400, 200};
    panel->localScale({2, 2, 1});
    RectTransform* inner = RectTransform::Create("Inner", panel->gameObject());
    inner->stretchToParent();
    // The offsets are insets from the parent's lower-left and upper-right corners, so the size is
    // 400 - 10 - 30 = 360 by 200 - 20 - 40 = 140. The parent's scale does not enter into it.
    inner->offsetMin({10, 20});
    inner->offsetMax({-30, -40});
    expectNear(inner->size(), {360, 140}, "inner size");
    expectNear(inner->offsetMin(), {10, 20}, "offsetMin reads back");
    expectNear(inner->offsetMax(), {-30, -40}, "offsetMax reads back");
    const glm::vec4 w = inner->worldRect();
    // Panel spans 800×400 pixels centred on (640, 360): from (240, 160).
    expectNear({w.x, w.y}, {240 + 20, 160 + 40}, "inner lower-left on screen");
    // The parent's scale of 2 applies on screen only, giving 720×280, with the insets doubled as
    // well.
    expectNear({w.z, w.w}, {720, 280}, "inner size on screen");
    EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(inner, {300, 300}));
    // Inner starts at x 260, so this point is on the panel, which starts at 240, but not on the
    // inner rect.
    EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(inner, {250, 300}));
    panel->localScale({0, 0, 1});
    EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(inner, inner->screenCenter())) << "scaled to nothing";
}

TEST_F(RectTransformTest, the_canvas_rect_is_the_screen_in_canvas_units) {
    Screen::setSize(2560, 1440);
    // The scale is 2 on this screen, so 2560×1440 pixels are 1280×720 canvas units.
    EXPECT_EQ(canvasRect->size(), glm::vec2(1280, 720));
    EXPECT_EQ(canvasRect->worldRect(), glm::vec4(0, 0, 2560, 1440));
}

}  // namespace
