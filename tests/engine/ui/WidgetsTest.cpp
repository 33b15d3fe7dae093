/*
 * Checks the widgets on top of plain rects: sliders, scrollbars, scroll views, text and the
 * drawing of images. Input tests send touches through the fixture and read back values, anchors
 * and listener calls. Drawing tests run UIBatcher::build on the current scene and inspect the
 * vertices, indices and commands in the list, so no graphics device is needed to check the
 * geometry. Positions are in pixels, which equal canvas units at the fixture's screen size.
 */
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Slider.h"
#include "engine/ui/SpriteFactory.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIBatcher.h"
#include "tests/engine/ui/UIFixture.h"

using namespace gw;
using gw::test::UIFixture;

namespace {

class SliderListener : public Behaviour {
    GW_COMPONENT(SliderListener, Behaviour)
public:
    std::vector<float> values;
    void CheckSlidervalue(float v) { values.push_back(v); }
    // The registered string is what bindDynamic looks up, so it must match the name used there.
    static void Operations(OperationList<SliderListener>& ops) { ops("CheckSlidervalue", &SliderListener::CheckSlidervalue); }
};

using WidgetsTest = UIFixture;

TEST_F(WidgetsTest, slider_follows_the_finger_along_its_track_and_reports_changes_by_name) {
    Image* track = image("Sensitivity", {640, 100}, {400, 40});
    auto* slider = track->gameObject()->AddComponent<Slider>();
    RectTransform* fillArea = RectTransform::Create("Fill Area", track->gameObject());
    fillArea->stretchToParent();
    RectTransform* fill = RectTransform::Create("Fill", fillArea->gameObject());
    fill->stretchToParent();
    // The slider shows its value by moving this rect's right anchor, so the filled part is a share
    // of the fill area's width.
    slider->fillRect = Ref<RectTransform>(fill);
    slider->minValue = 0;
    slider->maxValue = 10;
    auto* listener = GameObject::Create("UIcontrol")->AddComponent<SliderListener>();
    // A dynamic binding passes on the slider's new value, not an argument stored when binding.
    slider->onValueChanged.bindDynamic(listener, "CheckSlidervalue");

    // The track runs from x 440 to 840. A touch at 540 is 100 / 400 of the way, which is 2.5 out
    // of 10, and 560 is 120 / 400, which is 3. The touch at 840 is on the very end and gives the
    // maximum.
    struct Case {
        bool whole;
        float x;
        float value;
    } cases[] = {{false, 540, 2.5f}, {false, 840, 10}, {true, 560, 3}, {true, 800, 9}};
    for (const Case& c : cases) {
        slider->wholeNumbers = c.whole;
        touchDown(0, {c.x, 100});
        touchUp(0, {c.x, 100});
        EXPECT_NEAR(slider->value(), c.value, 1e-4f) << c.x;
        EXPECT_NEAR(fill->anchorMax.x, c.value / 10, 1e-4f) << c.x;
    }
    // Dragged off the end, the value stops at the minimum.
    touchDown(0, {600, 100});
    // The finger is far left of the track's start at 440. The drag still belongs to the slider,
    // which holds the value at 0.
    touchMove(0, {100, 100});
    touchUp(0, {100, 100});
    EXPECT_EQ(slider->value(), 0.f);
    // The last two values are from the drag: 160 / 400 × 10 = 4 on touching, then 0. Lifting the
    // finger without a change reports nothing.
    EXPECT_EQ(listener->values, (std::vector<float>{2.5f, 10, 3, 9, 4, 0}));
    slider->SetValueWithoutNotify(5);
    // Setting the value quietly adds no seventh entry.
    EXPECT_EQ(listener->values.size(), 6u);
}

TEST_F(WidgetsTest, scrollbar_handle_covers_its_size_at_its_value) {
    Image* track = image("Bar", {640, 360}, {20, 300});
    auto* bar = track->gameObject()->AddComponent<Scrollbar>();
    bar->direction = Scrollbar::Direction::BottomToTop;
    RectTransform* handle = RectTransform::Create("Handle", track->gameObject());
    handle->stretchToParent();
    bar->handleRect = Ref<RectTransform>(handle);
    bar->size(0.25f);
    bar->value(1);
    // The handle slides within the share it does not cover itself: its lower edge is value × (1 -
    // size) = 1 × 0.75, and its upper edge is 0.25 above that.
    EXPECT_FLOAT_EQ(handle->anchorMin.y, 0.75f);
    EXPECT_FLOAT_EQ(handle->anchorMax.y, 1.f);
    bar->value(7);  // clamped
    EXPECT_FLOAT_EQ(bar->value(), 1.f);
}

// The content is 1600 wide in a view of 400, so it can move 1200 to the left, from x 0 to x -1200.
TEST_F(WidgetsTest, scroll_view_keeps_its_content_inside_and_glides_after_a_flick) {
    ScrollRect* scroll = scrollView({0, 1}, {1600, 300});
    RectTransform* content = scroll->content.get();
    scroll->vertical = false;
    Image* barTrack = image("Scrollbar", {640, 100}, {400, 20});
    auto* bar = barTrack->gameObject()->AddComponent<Scrollbar>();
    scroll->horizontalScrollbar = Ref<Scrollbar>(bar);
    // The scroll view sets the handle size during a frame: 400 / 1600 = 0.25.
    engine.frame();
    EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 0.f, 1e-4f);
    EXPECT_NEAR(bar->size(), 0.25f, 1e-4f);

    scroll->horizontalNormalizedPosition(0.5f);
    // Half of the 1200 range, negative because showing what lies further right moves the content
    // left.
    EXPECT_NEAR(content->anchoredPosition().x, -600.f, 1e-3f);
    // The link runs both ways: this moves the content, and the last check of the test sees the bar
    // follow the content.
    bar->value(1);  // the bar drives the view
    EXPECT_NEAR(content->anchoredPosition().x, -1200.f, 1e-3f);

    scroll->horizontalNormalizedPosition(0);
    touchDown(0, {700, 360});
    // Ten moves of 20 pixels, one per frame, give the release a steady leftward speed. They use
    // 200 of the 1200 range, leaving room to glide.
    for (int x = 680; x >= 500; x -= 20) touchMove(0, {float(x), 360});
    touchUp(0, {500, 360});
    const float released = content->anchoredPosition().x;
    engine.runFrames(30);
    const float glided = content->anchoredPosition().x;
    EXPECT_LT(glided, released - 10) << "keeps moving after the finger lifts";
    // Long enough for the glide to die out, so the checks below look at the resting state.
    engine.runFrames(600);
    EXPECT_GE(content->anchoredPosition().x, -1200.f - 1e-3f) << "never past the far end";
    EXPECT_NEAR(scroll->velocity.x, 0.f, 1e-3f);
    EXPECT_NEAR(bar->value(), scroll->horizontalNormalizedPosition(), 1e-4f);
}

TEST_F(WidgetsTest, text_lays_out_lines_wraps_aligns_and_fits) {
    RectTransform* rt = RectTransform::Create("Text_Help", canvasRect->gameObject());
    rt->sizeDelta = {300, 200};
    Text* t = rt->gameObject()->AddComponent<Text>();
    // The text checks need a real font for measuring, so the test stops here if none was loaded.
    ASSERT_TRUE(t->font && t->font->valid()) << "DejaVu Sans comes with fonts-dejavu-core";
    t->fontSize = 20;

    t->text = "Caution!! \n Dangerous and powerful zombies ahead";
    const TextLayout wrapped = t->layout();
    EXPECT_GE(wrapped.lineCount, 3) << "a line break plus a wrap";
    EXPECT_LE(wrapped.size.x, 300.f);

    // Without wrapping only the line break in the text counts, which leaves two lines, and the
    // longer one runs past the 300 wide rect.
    t->horizontalOverflow = HorizontalWrapMode::Overflow;
    EXPECT_EQ(t->layout().lineCount, 2);
    EXPECT_GT(t->layout().size.x, 300.f);

    // The free width is 300 - w: none of it goes to the left of a left-aligned line, half for a
    // centred one and all for a right-aligned one.
    struct Case {
        TextAnchor anchor;
        float expectLeft;  // where a short line starts, from the rect's left
    };
    t->text = "Sound On";
    const float w = t->preferredSize().x;
    for (const Case& c : {Case{TextAnchor::MiddleLeft, 0}, Case{TextAnchor::MiddleCenter, (300 - w) / 2},
                          Case{TextAnchor::LowerRight, 300 - w}}) {
        t->alignment = c.anchor;
        const TextLayout l = t->layout();
        ASSERT_FALSE(l.glyphs.empty());
        // The tolerance of 3 leaves room for a glyph's box to start slightly off the line's own
        // start.
        EXPECT_NEAR(l.glyphs.front().rect.x, c.expectLeft, 3.f) << int(c.anchor);
    }

    t->text = "NEXT";
    // Best fit picks the size between the two limits and replaces the fontSize of 20 set above.
    // The upper limit of 300 is more than the rect can hold, so the rect has to be what stops the
    // growth.
    t->resizeTextForBestFit = true;
    t->resizeTextMinSize = 10;
    t->resizeTextMaxSize = 300;
    const TextLayout fit = t->layout();
    EXPECT_GT(fit.fontSize, 20.f);
    EXPECT_LE(fit.size.y, 200.f + 0.01f);
    EXPECT_LE(fit.size.x, 300.f + 0.01f);
}

TEST_F(WidgetsTest, a_font_file_that_is_not_a_font_is_logged_and_draws_nothing) {
    auto bad = Font::fromBytes({'n', 'o', 't', ' ', 'a', ' ', 'f', 'o', 'n', 't'}, "bad.ttf");
    // Loading still returns an object when the bytes are unusable, so callers ask valid() and do
    // not test for null.
    EXPECT_FALSE(bad->valid());
    EXPECT_TRUE(Log::capturedContains("bad.ttf"));
    TextSettings s;
    const TextLayout l = bad->layout("boxes", s);
    EXPECT_TRUE(l.glyphs.empty());
    // Layout goes on with a width but no glyphs, so whatever is sized from the text does not
    // collapse.
    EXPECT_GT(l.size.x, 0.f) << "still measures, as empty boxes";
}

TEST_F(WidgetsTest, batcher_draws_in_hierarchy_order_batching_by_texture_with_group_alpha_and_clip) {
    auto sprite = SpriteFactory::roundedRect(32, 32, 8, Color::white(), 2, Color::black());
    Image* a = image("A", {200, 200}, {100, 100});
    a->sprite = sprite;
    Image* b = image("B", {400, 200}, {100, 100});
    b->sprite = sprite;
    b->color = Color(1, 0, 0, 0.5f);
    b->gameObject()->AddComponent<CanvasGroup>()->alpha = 0.5f;
    Image* masked = image("Viewport", {800, 200}, {100, 100});
    // The mask still clips its children but adds no quad of its own.
    masked->gameObject()->AddComponent<Mask>()->showMaskGraphic = false;
    Image* inside = image("Inside", {50, 50}, {40, 40}, masked->gameObject());
    inside->sprite = sprite;
    // Fully transparent, so it must add no vertices; the counts below would show it.
    image("Hidden", {900, 200}, {10, 10})->color = Color(1, 1, 1, 0);

    UIDrawList list;
    UIBatcher::build(list);
    // A and B share a texture and go into one command. Inside uses the same texture but is
    // clipped, and that alone forces a second command.
    ASSERT_EQ(list.commands.size(), 2u);
    EXPECT_EQ(list.commands[0].texture, sprite->texture);
    EXPECT_EQ(list.commands[0].indexCount, 12u) << "A and B share one batch";
    EXPECT_FALSE(list.commands[0].clip);
    EXPECT_TRUE(list.commands[1].clip);
    EXPECT_EQ(list.commands[1].clipRect, glm::vec4(750, 150, 100, 100));
    // Three quads of four vertices: A, B and Inside.
    ASSERT_EQ(list.vertices.size(), 12u);
    // Vertex 4 is the first one of B, where the colour's alpha and the group's multiply: 0.5 × 0.5
    // = 0.25.
    EXPECT_FLOAT_EQ(list.vertices[4].color.a, 0.25f);
    EXPECT_EQ(list.vertices[0].position, glm::vec2(150, 150));

    canvas->enabled(false);
    // The list still holds the earlier result, so this also shows that build empties it first.
    UIBatcher::build(list);
    EXPECT_TRUE(list.commands.empty());
}

TEST_F(WidgetsTest, filled_images_cover_the_filled_share) {
    Image* img = image("Healthvalue", {640, 360}, {200, 100});
    img->type = Image::Type::Filled;
    // The image covers 200 × 100 = 20000, and each expected area is that times the amount. For
    // radial fills the share is of area, not of true angle: one eighth is 2500, as much as the
    // triangle from the centre to a side's midpoint and a corner, 100 × 50 / 2.
    struct Case {
        Image::FillMethod method;
        int origin;
        float amount;
        float area;
    } cases[] = {
        {Image::FillMethod::Horizontal, 0, 0.25f, 5000},
        {Image::FillMethod::Vertical, 1, 0.5f, 10000},
        {Image::FillMethod::Radial360, 0, 0.5f, 10000},
        {Image::FillMethod::Radial360, 2, 0.125f, 2500},
        {Image::FillMethod::Radial360, 3, 1.f, 20000},
        {Image::FillMethod::Horizontal, 0, 0.f, 0},
    };
    for (const Case& c : cases) {
        img->fillMethod = c.method;
        img->fillOrigin = c.origin;
        img->fillAmount(c.amount);
        UIDrawList list;
        UIBatcher::build(list);
        float area = 0;
        // An amount of 0 may leave no indices at all; adding to i instead of subtracting from the
        // unsigned size keeps the loop from running then.
        for (size_t i = 0; i + 2 < list.indices.size(); i += 3) {
            const glm::vec2 p = list.vertices[list.indices[i]].position, q = list.vertices[list.indices[i + 1]].position,
                            r = list.vertices[list.indices[i + 2]].position;
            // Half the cross product of two edges is a triangle's area, and the absolute value
            // makes the winding order irrelevant.
            area += std::abs((q.x - p.x) * (r.y - p.y) - (r.x - p.x) * (q.y - p.y)) / 2;
        }
        EXPECT_NEAR(area, c.area, 1.f) << int(c.method) << " origin " << c.origin << " amount " << c.amount;
    }
}

TEST_F(WidgetsTest, simple_images_stretch_or_keep_aspect_and_sliced_ones_keep_their_corners) {
    Image* img = image("Frame", {640, 360}, {400, 100});
    img->sprite = SpriteFactory::roundedRect(40, 40, 10, Color::white());  // borders of 11 px
    // The frame's lower-left corner is at (440, 310). Keeping the square sprite's aspect limits it
    // to the height of 100, so it starts at 640 - 50 = 590. Slicing gives three columns by three
    // rows, with an unstretched 11×11 corner first.
    struct Case {
        const char* what;
        Image::Type type;
        bool preserveAspect;
        size_t quads;
        glm::vec4 firstQuad;  // x, y, width, height of the first quad drawn
    } cases[] = {
        {"stretched", Image::Type::Simple, false, 1, {440, 310, 400, 100}},
        {"square sprite fits the height, centred", Image::Type::Simple, true, 1, {590, 310, 100, 100}},
        {"nine slices, corner at native size", Image::Type::Sliced, false, 9, {440, 310, 11, 11}},
    };
    for (const Case& c : cases) {
        img->type = c.type;
        img->preserveAspect = c.preserveAspect;
        UIDrawList list;
        UIBatcher::build(list);
        // Stops on a wrong count, because the lines below read vertices 0 and 2.
        ASSERT_EQ(list.vertices.size(), c.quads * 4) << c.what;
        // These two vertices are opposite corners of the first quad, so their difference is its
        // size.
        const glm::vec2 lo = list.vertices[0].position, hi = list.vertices[2].position;
        EXPECT_EQ(glm::vec4(lo, hi - lo), c.firstQuad) << c.what;
    }
}

TEST_F(WidgetsTest, native_size_and_raw_images_come_from_their_pictures) {
    Image* img = image("Icon", {100, 100}, {10, 10});
    img->sprite = SpriteFactory::circle(64, Color::white());
    // Takes the size from the sprite, 64×64, in place of the 10×10 it was created with.
    img->SetNativeSize();
    EXPECT_EQ(img->rectTransform()->size(), glm::vec2(64, 64));
    RectTransform* rt = RectTransform::Create("Minimap", canvasRect->gameObject());
    auto* raw = rt->gameObject()->AddComponent<RawImage>();
    raw->texture = Texture::createRenderTarget("minimap", 256, 256);
    UIDrawList list;
    UIBatcher::build(list);
    // The icon and the raw image have different textures and cannot share a command; the raw image
    // was created later and is drawn second.
    ASSERT_EQ(list.commands.size(), 2u);
    EXPECT_EQ(list.commands[1].texture, raw->texture);
}

}  // namespace
