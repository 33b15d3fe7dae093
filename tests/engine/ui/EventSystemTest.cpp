/*
 * Drives touches through the whole engine and checks which controls receive them. A test builds
 * images on the fixture's 1280×720 canvas, injects a finger event, and the frame run by the touch
 * helper delivers it to buttons, probes and scroll views. Results come back in three ways: code
 * listeners that count into Clicks, operations called by name on MenuController, and handler
 * interfaces recorded by DragProbe. Hit testing is also queried directly through RaycastAll, where
 * order matters because the first entry is the topmost control.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ScrollRect.h"
#include "tests/engine/ui/UIFixture.h"

using namespace gw;
using gw::test::UIFixture;

namespace {

// Counts what a button reports, by code listeners.
struct Clicks {
    int clicks = 0, presses = 0, releases = 0;
    // The listeners capture this, so the record has to stay at one address while the button can
    // still report. Resetting it by assignment keeps the listeners attached, where a second watch
    // would count each event twice.
    void watch(Button& b) {
        b.onClick.AddListener([this] { ++clicks; });
        b.onPress.AddListener([this] { ++presses; });
        b.onRelease.AddListener([this] { ++releases; });
    }
};

// A menu controller that dispatches on the clicked button's name.
class MenuController : public Behaviour {
    GW_COMPONENT(MenuController, Behaviour)
public:
    std::vector<std::string> clicked;
    void OnBtnClick(std::string name) { clicked.push_back(std::move(name)); }
    // Bindings find a method by the string registered here, so the string is what must match the
    // name given to bind.
    static void Operations(OperationList<MenuController>& ops) { ops("OnBtnClick", &MenuController::OnBtnClick); }
};

// Records the drag events it receives, like a stick or a look area.
class DragProbe : public Behaviour, public IPointerDownHandler, public IDragHandler, public IPointerUpHandler {
    GW_COMPONENT(DragProbe, Behaviour)
public:
    std::vector<std::string> events;
    glm::vec2 lastPosition{0};
    void OnPointerDown(PointerEventData& e) override { note("down", e); }
    void OnDrag(PointerEventData& e) override { note("drag", e); }
    void OnPointerUp(PointerEventData& e) override { note("up", e); }

private:
    // Joins the event word and the finger, so finger 0 pressing gives "down0" and an event from
    // the wrong finger shows up in the list. The camera check runs on every recorded event: the
    // canvas here is driven without one.
    void note(const char* what, const PointerEventData& e) {
        events.push_back(std::string(what) + std::to_string(e.pointerId));
        lastPosition = e.position;
        EXPECT_EQ(e.pressEventCamera, nullptr);
    }
};

// Keeps the raycast order, so comparing the result checks the stacking as well as which objects
// were hit.
std::vector<std::string> names(const std::vector<RaycastResult>& hits) {
    std::vector<std::string> out;
    for (const auto& h : hits) out.push_back(h.gameObject->name);
    return out;
}

using EventSystemTest = UIFixture;

// Back covers x 440 to 840 and y 160 to 560. Child's centre is counted from Back's lower-left
// corner, 440 + 200 and 160 + 200, so all three images are centred on the probed point.
TEST_F(EventSystemTest, hit_testing_lists_the_topmost_control_first_and_skips_what_cannot_be_hit) {
    Image* back = image("Back", {640, 360}, {400, 400});
    Image* front = image("Front", {640, 360}, {100, 100});
    Image* child = image("Child", {200, 200}, {20, 20}, back->gameObject());  // drawn above Back, below Front
    const std::vector<std::string> all{"Front", "Child", "Back"};
    EventSystem& es = ui->eventSystem();
    EXPECT_EQ(names(es.RaycastAll({640, 360})), all);

    // Each undo must restore the full starting state, because the cases share one scene and run in
    // order. The group case leaves its CanvasGroup on Back and just turns blocking on again, which
    // is why its undo fetches the component instead of adding one. Moving Back to last place
    // carries Child with it, giving Child, Back, Front.
    struct Case {
        const char* what;
        std::function<void()> change, undo;
        std::vector<std::string> hits;
    } cases[] = {
        {"inactive object", [&] { front->gameObject()->SetActive(false); }, [&] { front->gameObject()->SetActive(true); }, {"Child", "Back"}},
        {"disabled graphic", [&] { front->enabled(false); }, [&] { front->enabled(true); }, {"Child", "Back"}},
        {"not a raycast target", [&] { back->raycastTarget = false; }, [&] { back->raycastTarget = true; }, {"Front", "Child"}},
        {"inactive parent hides children", [&] { back->gameObject()->SetActive(false); }, [&] { back->gameObject()->SetActive(true); }, {"Front"}},
        {"disabled canvas", [&] { canvas->enabled(false); }, [&] { canvas->enabled(true); }, {}},
        {"raycaster off", [&] { raycaster->enabled(false); }, [&] { raycaster->enabled(true); }, {}},
        {"group lets touches through", [&] { back->gameObject()->AddComponent<CanvasGroup>()->blocksRaycasts = false; },
         [&] { back->gameObject()->GetComponent<CanvasGroup>()->blocksRaycasts = true; }, {"Front"}},
        {"last sibling on top", [&] { back->transform().SetAsLastSibling(); }, [&] { back->transform().SetAsFirstSibling(); }, {"Child", "Back", "Front"}},
    };
    for (const Case& c : cases) {
        c.change();
        EXPECT_EQ(names(es.RaycastAll({640, 360})), c.hits) << c.what;
        c.undo();
        // Checking again after the undo keeps a leftover change from being blamed on the next
        // case.
        EXPECT_EQ(names(es.RaycastAll({640, 360})), all) << "after undoing " << c.what;
    }
    (void)child;
    // The point lies left of and below Back, which starts at (440, 160), so no image covers it.
    EXPECT_TRUE(es.RaycastAll({10, 10}).empty());
}

TEST_F(EventSystemTest, higher_sorting_order_canvases_are_hit_first) {
    image("Low", {640, 360}, {100, 100});
    RectTransform* top = RectTransform::Create("Popup");
    // Popup is created without a parent and has its own canvas and raycaster, so the two images
    // meet only in the ordering between canvases. Both cover the probed point.
    top->gameObject()->AddComponent<Canvas>()->sortingOrder = 5;
    top->gameObject()->AddComponent<GraphicRaycaster>();
    image("High", {640, 360}, {100, 100}, top->gameObject());
    EXPECT_EQ(names(ui->eventSystem().RaycastAll({640, 360})), (std::vector<std::string>{"High", "Low"}));
}

TEST_F(EventSystemTest, a_mask_clips_hits_on_its_children) {
    Image* view = image("Viewport", {640, 360}, {200, 200});
    view->gameObject()->AddComponent<Mask>();
    image("Item", {100, 300}, {50, 50}, view->gameObject());  // pokes out above the view
    // The viewport spans y 260 to 460 and Item spans y 535 to 585. This point is Item's exact
    // centre, yet it lies beyond the mask and must hit nothing.
    EXPECT_EQ(names(ui->eventSystem().RaycastAll({640, 560})), std::vector<std::string>{});
    // At y 445 the point is 15 units below the viewport's top edge, where the viewport itself
    // still takes hits.
    EXPECT_EQ(names(ui->eventSystem().RaycastAll({640, 445})), (std::vector<std::string>{"Viewport"}));
}

// The button spans x 540 to 740 and y 310 to 410, so (650, 370) is still on it and (1000, 600) is
// well off it.
TEST_F(EventSystemTest, click_only_when_released_over_the_pressed_control) {
    Image* img = image("Btn_Play", {640, 360}, {200, 100});
    Button* b = img->gameObject()->AddComponent<Button>();
    Clicks c;
    c.watch(*b);
    struct Case {
        const char* what;
        glm::vec2 releaseAt;
        int clicks;
    } cases[] = {{"released inside", {650, 370}, 1}, {"released outside", {1000, 600}, 0}};
    for (const Case& k : cases) {
        c = {};  // the listeners keep counting into the same record
        touchDown(0, {640, 360});
        EXPECT_TRUE(b->IsPressed()) << k.what;
        touchMove(0, k.releaseAt);
        touchUp(0, k.releaseAt);
        // Press and release are reported in both cases; only the click depends on where the finger
        // lifts.
        EXPECT_EQ(c.presses, 1) << k.what;
        EXPECT_EQ(c.releases, 1) << k.what;
        EXPECT_EQ(c.clicks, k.clicks) << k.what;
        EXPECT_FALSE(b->IsPressed()) << k.what;
    }
}

TEST_F(EventSystemTest, button_tints_while_pressed_and_ignores_presses_when_not_interactable) {
    Image* img = image("Btn", {640, 360}, {200, 100});
    Button* b = img->gameObject()->AddComponent<Button>();
    Clicks c;
    c.watch(*b);
    touchDown(0, {640, 360});
    EXPECT_EQ(img->tint, b->colors.pressedColor);
    touchUp(0, {640, 360});
    EXPECT_EQ(img->tint, b->colors.normalColor);
    b->interactable = false;
    touchDown(0, {640, 360});
    touchUp(0, {640, 360});
    // Both counts still hold the one tap made while the button was enabled, so the second tap
    // added nothing.
    EXPECT_EQ(c.clicks, 1);
    EXPECT_EQ(c.presses, 1);
    EXPECT_EQ(img->tint, b->colors.disabledColor);

    // A locked group above it disables it the same way.
    b->interactable = true;
    // The group sits on the canvas object, an ancestor of the button, so its setting has to be
    // inherited down the hierarchy.
    auto* group = canvasRect->gameObject()->AddComponent<CanvasGroup>();
    group->interactable = false;
    touchDown(0, {640, 360});
    touchUp(0, {640, 360});
    EXPECT_EQ(c.clicks, 1);
    EXPECT_EQ(img->tint, b->colors.disabledColor);
    group->interactable = true;
    touchDown(0, {640, 360});
    touchUp(0, {640, 360});
    // The same button reacts again once the group is unlocked, without being set up anew. This tap
    // is the second one counted.
    EXPECT_EQ(c.clicks, 2);
}

// The stick covers x 50 to 350 and the fire button x 1025 to 1175, so neither finger starts on the
// other's control.
TEST_F(EventSystemTest, each_finger_presses_its_own_control) {
    Button* fire = image("Fire", {1100, 200}, {150, 150})->gameObject()->AddComponent<Button>();
    DragProbe* stick = image("Joystick", {200, 200}, {300, 300})->gameObject()->AddComponent<DragProbe>();
    Clicks c;
    c.watch(*fire);
    touchDown(0, {200, 200});
    touchDown(1, {1100, 200});
    EXPECT_TRUE(fire->IsPressed());
    touchMove(0, {260, 220});
    EXPECT_EQ(stick->lastPosition, glm::vec2(260, 220));
    // Finger 1 lifts while finger 0 is still held, so the release has to be matched to its own
    // press by finger number.
    touchUp(1, {1100, 200});
    touchUp(0, {260, 220});
    // Every entry ends in 0, which shows that nothing from finger 1 reached the stick.
    EXPECT_EQ(stick->events, (std::vector<std::string>{"down0", "drag0", "up0"}));
    EXPECT_EQ(c.clicks, 1);
    EXPECT_EQ(c.releases, 1);
}

TEST_F(EventSystemTest, pointer_over_a_control_is_reported_per_finger) {
    image("Panel", {640, 360}, {200, 200});
    touchDown(0, {640, 360});
    // Finger 3 lands outside the panel, which spans x 540 to 740, while finger 0 rests on it. The
    // answer must therefore be kept per finger.
    touchDown(3, {10, 10});
    EXPECT_TRUE(ui->eventSystem().IsPointerOverGameObject(0));
    EXPECT_FALSE(ui->eventSystem().IsPointerOverGameObject(3));
    // Finger 7 has never touched down, and asking about it gives false.
    EXPECT_FALSE(ui->eventSystem().IsPointerOverGameObject(7));
}

// The view spans y 210 to 510 and the 1200 high content hangs from its top edge, reaching down to
// y -690. The button's centre is therefore at y -690 + 1150 = 460 and x 440 + 200 = 640, right
// under the first touch.
TEST_F(EventSystemTest, dragging_a_scroll_view_from_its_button_scrolls_and_does_not_click) {
    ScrollRect* scroll = scrollView({0.5f, 1}, {400, 1200});
    RectTransform* content = scroll->content.get();
    scroll->horizontal = false;
    scroll->inertia = false;  // the glide after release has its own test
    Image* item = image("Btn_Level1", {200, 1150}, {300, 80}, content->gameObject());
    Button* b = item->gameObject()->AddComponent<Button>();
    Clicks c;
    c.watch(*b);
    // Vertical position 1 is the top of the content, where the view starts.
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1.f, 1e-4f);
    touchDown(0, {640, 460});
    touchMove(0, {640, 500});
    // This point is above the view's top edge at 510; the drag goes on because the scroll view
    // already holds the finger.
    touchMove(0, {640, 560});
    touchUp(0, {640, 560});
    EXPECT_EQ(c.clicks, 0);
    // The button saw the press before the drag began, so it also gets its one release, though no
    // click follows.
    EXPECT_EQ(c.presses, 1);
    EXPECT_EQ(c.releases, 1);
    // The content follows the finger from the press point: 560 - 460 = 100, with no distance lost
    // before the drag starts. Content overflows the view by 1200 - 300 = 900, so this is a ninth
    // of the way down.
    EXPECT_NEAR(content->anchoredPosition().y, 100.f, 1e-3f);
    EXPECT_LT(scroll->verticalNormalizedPosition(), 1.f);
}

TEST_F(EventSystemTest, scene_bindings_call_operations_by_name_with_the_buttons_own_name) {
    GameObject* menu = GameObject::Create("MenuManager");
    auto* controller = menu->AddComponent<MenuController>();
    for (const char* n : {"Btn_Play", "Btn_Settings"}) {
        // The fifth letter tells the two names apart: 'P' puts Btn_Play at x 300, and Btn_Settings
        // goes to x 900. With a width of 200 they do not overlap.
        Button* b = image(n, {n[4] == 'P' ? 300.f : 900.f, 360}, {200, 100})->gameObject()->AddComponent<Button>();
        // The name is stored with the binding as its argument, so one operation can serve both
        // buttons and tell them apart.
        b->onClick.bind(controller, "OnBtnClick", std::string(b->name()));
    }
    touchDown(0, {900, 360});
    touchUp(0, {900, 360});
    touchDown(0, {300, 360});
    touchUp(0, {300, 360});
    // The order follows the taps, Settings first, and not the order in which the buttons were
    // made.
    EXPECT_EQ(controller->clicked, (std::vector<std::string>{"Btn_Settings", "Btn_Play"}));
}

TEST_F(EventSystemTest, a_binding_to_an_unknown_operation_is_logged_when_bound_and_a_click_is_harmless) {
    GameObject* target = GameObject::Create("Target");
    auto* controller = GameObject::Create("MenuManager")->AddComponent<MenuController>();
    Button* b = image("Btn", {640, 360}, {200, 100})->gameObject()->AddComponent<Button>();
    // The three targets are a game object, a component and an empty reference; each has its own
    // message, which names whatever is known about the target.
    struct Case {
        const char* what;
        std::function<void()> bind;
        const char* logged;
    } cases[] = {
        {"object", [&] { b->onClick.bind(target, "NoSuchOperation"); }, "'Target' has no component with the operation NoSuchOperation"},
        {"component", [&] { b->onClick.bind(controller, "Play"); }, "MenuController on 'MenuManager' has no operation Play"},
        {"missing", [&] { b->onClick.bind(Ref<GameObject>(), "Play"); }, "Play is bound to a widget event on a missing target"},
    };
    for (const Case& c : cases) {
        Log::clearCaptured();
        c.bind();
        EXPECT_TRUE(Log::capturedContains(c.logged)) << c.what;
        // Cleared a second time so that the check after the tap sees only what the click logs, not
        // the message from binding.
        Log::clearCaptured();
        touchDown(0, {640, 360});
        touchUp(0, {640, 360});
        EXPECT_TRUE(Log::captured().empty()) << c.what;
        // Without this the next case would click through this case's binding too.
        b->onClick.RemoveAllBindings();
    }
    EXPECT_TRUE(controller->clicked.empty());
}

TEST_F(EventSystemTest, a_click_skips_a_bound_component_removed_since_and_reaches_the_rest) {
    GameObject* menu = GameObject::Create("MenuManager");
    auto* first = menu->AddComponent<MenuController>();
    auto* second = menu->AddComponent<MenuController>();
    Button* b = image("Btn", {640, 360}, {200, 100})->gameObject()->AddComponent<Button>();
    // The binding names the game object, not a component, and both controllers on it offer the
    // operation.
    b->onClick.bind(menu, "OnBtnClick", std::string("Btn"));
    Object::Destroy(first);
    // A frame runs between the removal and the tap, so the click meets a binding made while the
    // first controller was still there.
    engine.frame();
    touchDown(0, {640, 360});
    touchUp(0, {640, 360});
    EXPECT_EQ(second->clicked, std::vector<std::string>{"Btn"});
    // Skipping the removed component is normal behaviour and leaves no message.
    EXPECT_TRUE(Log::captured().empty());
}

}  // namespace
