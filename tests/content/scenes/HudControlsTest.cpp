/*
 * Builds the heads-up controls on a bare canvas and checks their wiring, stacking, response to
 * touch and starting state. SetUp puts a UIcontrol on the canvas root and passes it to the
 * builders, which fill in its references and bind the controls to it; the tests then work through
 * that display. Positions come from the controls' own rectangles and go to the event system's ray
 * cast or to simulated touches.
 */
#include "content/scenes/HudControls.h"
#include "content/scenes/UiPieces.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "game/hud/UIcontrol.h"
#include "tests/engine/ui/UIFixture.h"

using namespace gw;

namespace {

// The heads-up layout on the fixture's 1280×720 canvas, touched the way a
// finger would.
struct HudLayoutTest : test::UIFixture {
    UIcontrol* display = nullptr;
    GameObject* hud = nullptr;

    void SetUp() override {
        GameObject* root = canvasRect->gameObject();
        // Has to exist before the controls are built, because the builder takes it by reference
        // and the buttons call into it.
        display = root->AddComponent<UIcontrol>();
        hud = content::UiPieces::fill(*root, "Allcontrols");
        content::buildHudControls(*root, *hud, *display);
        // The slider builder does not receive the display, so its result is stored here by hand.
        display->_slidervalue =
            content::buildSensitivitySlider(*content::UiPieces::fill(*root, "Pauseset"), *root, "CheckSlidervalue", {0, 40});
        engine.frame();
    }
    GameObject* topmostAt(glm::vec2 p) {
        // Hits are taken front to back, so the first is what a finger would touch. A null result
        // means that nothing takes a touch at that point.
        const auto hits = ui->eventSystem().RaycastAll(p);
        return hits.empty() ? nullptr : hits.front().gameObject.get();
    }
    static glm::vec2 centre(const GameObject& go) { return static_cast<const RectTransform&>(go.transform()).screenCenter(); }
};

bool within(const GameObject* hit, const GameObject* button) {
    // Climbs from the hit object through its parents, so touching a label or picture inside a
    // button counts as touching the button. A null hit gives false.
    for (; hit; hit = hit->parent())
        if (hit == button) return true;
    return false;
}

TEST_F(HudLayoutTest, every_control_calls_an_operation_of_the_display_with_the_argument_it_takes) {
    const MethodTable& ops = MethodTable::of<UIcontrol>();
    auto check = [&](const GameObject& owner, const auto& event) {
        for (const PersistentCall& call : event.persistentCalls()) {
            EXPECT_EQ(call.gameObject.get(), display->gameObject()) << owner.name;
            const MethodTable::Entry* op = ops.find(call.op);
            // Inside a lambda a failed ASSERT leaves only the lambda, so the remaining buttons are
            // still checked.
            ASSERT_NE(op, nullptr) << owner.name << " calls " << call.op;
            // An argument of type monostate means none was bound. An operation that takes one and
            // is bound without it fails, and so does the opposite.
            EXPECT_EQ(op->takesArg, !std::holds_alternative<std::monostate>(call.arg)) << owner.name << " calls " << call.op;
        }
    };
    int bound = 0;
    for (Button* b : display->gameObject()->GetComponentsInChildren<Button>(true)) {
        check(*b->gameObject(), b->onPress);
        check(*b->gameObject(), b->onRelease);
        check(*b->gameObject(), b->onClick);
        // Release calls are checked but not counted, so a control bound to both press and release
        // adds one: 9 + 1 + 2 + 1 = 13.
        bound += b->onPress.GetPersistentEventCount() + b->onClick.GetPersistentEventCount();
    }
    EXPECT_EQ(bound, 13);  // nine pressed controls, the sound switch, two hints, the tutorial
    Slider* slider = display->_slidervalue.get();
    ASSERT_NE(slider, nullptr);
    check(*slider->gameObject(), slider->onValueChanged);
}

TEST_F(HudLayoutTest, no_control_is_covered_even_with_the_scope_up_and_the_hit_flash_on) {
    // Turns on the optional buttons together with the full-screen overlays, the state in which a
    // control is most likely to be covered.
    display->Zoombutton->SetActive(true);
    display->_gBtn_TimeBomb->SetActive(true);
    display->Sniperscope->gameObject()->SetActive(true);
    display->Hiteffect->gameObject()->SetActive(true);
    engine.frame();
    int controls = 0;
    for (Button* b : hud->GetComponentsInChildren<Button>()) {
        ++controls;
        EXPECT_TRUE(within(topmostAt(centre(*b->gameObject())), b->gameObject())) << b->gameObject()->name;
    }
    EXPECT_EQ(controls, 10);
    // The aim drags through the overlays: nothing takes the screen centre.
    EXPECT_EQ(topmostAt({640, 360}), nullptr);
}

TEST_F(HudLayoutTest, the_fire_button_shoots_while_a_finger_holds_it) {
    // The search passes true so that it does not depend on the button being active.
    const glm::vec2 fire = centre(*GameObject::Find("Btn_Fire", true));
    touchDown(1, fire);
    EXPECT_TRUE(UIcontrol::Enableshoot);
    // Uses the same finger number as the press, so the release ends that very touch.
    touchUp(1, fire);
    EXPECT_FALSE(UIcontrol::Enableshoot);
}

TEST_F(HudLayoutTest, the_display_starts_with_its_pictures_sounds_and_hidden_extras) {
    // An ASSERT because the next line indexes the list. The scope starts with the first of its
    // three pictures, although it is hidden.
    ASSERT_EQ(display->Allsniperscopes.size(), 3u);
    EXPECT_EQ(display->Sniperscope->sprite, display->Allsniperscopes[0]);
    EXPECT_FALSE(display->Sniperscope->gameObject()->activeSelf());
    EXPECT_TRUE(display->Zoombutton->activeSelf());
    EXPECT_FALSE(display->Hiteffect->gameObject()->activeSelf());
    EXPECT_FALSE(display->_gBarrelHelp->activeSelf());
    EXPECT_FALSE(display->_gTimeBombHelp->activeSelf());
    ASSERT_EQ(display->Othersoundclips.size(), 5u);
    for (const AudioClipPtr& clip : display->Othersoundclips) EXPECT_TRUE(clip);
    ASSERT_TRUE(display->Ambiencesource);
    EXPECT_TRUE(display->Ambiencesource->clip);
    EXPECT_TRUE(display->Ambiencesource->loop);
    // One combined condition, so a failure says that some reference is unset but not which one.
    EXPECT_TRUE(display->Healthvalue && display->Crosshair && display->_MegazineSize && display->Avalialbegrenadestext &&
                display->Text_TimeBomb && display->Text_Sound && display->Chopperalertmessageobj && display->Tutorialset &&
                display->Othersoundsource);
}

}  // namespace
