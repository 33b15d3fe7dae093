/*
 * Drives buttons through script commands such as tap, press and release, using the real input and
 * UI systems. Each run loads a fresh scene in which one button changes a caption, one logs when it
 * is pressed and released, and others are hidden or covered. A script can therefore see the result
 * as text or log lines, while the tests also read the click count from the Counter left in the
 * scene.
 */
#include <gtest/gtest.h>

#include "app/scenario/ScenarioRunner.h"
#include "engine/core/Core.h"
#include "engine/device/Screen.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"

using namespace gw;

namespace {

// Counts clicks and holds, as a menu and the fire button would.
class Counter : public Behaviour {
    GW_COMPONENT(Counter, Behaviour)
public:
    void Play() {
        ++plays;
        // Changing the caption gives a script something to check after the click, since it has no
        // command here that reads plays.
        GameObject::Find("Caption", true)->GetComponent<Text>()->text = "PLAYING";
    }
    void Shootnow() { Log::info("firing"); }
    void Stopshootnow() { Log::info("ceased"); }
    // The buttons are bound to these names and not to the methods, so the strings must match those
    // passed to bind in SetUp.
    static void Operations(OperationList<Counter>& ops) {
        ops("Play", &Counter::Play)("Shootnow", &Counter::Shootnow)("Stopshootnow", &Counter::Stopshootnow);
    }
    int plays = 0;
};

// Builds a 200 by 80 button around the given point. Centres 600 apart, as with Btn_Play and
// Btn_Shootnow, leave the two well clear of each other, so a tap on one cannot land on the other.
Button* button(GameObject* canvas, const char* name, glm::vec2 centre) {
    RectTransform* rt = RectTransform::Create(name, canvas);
    rt->sizeDelta = {200, 80};
    rt->anchoredPosition(centre);
    rt->gameObject()->AddComponent<Image>();
    return rt->gameObject()->AddComponent<Button>();
}

struct UICommandsTest : testing::Test {
    void SetUp() override {
        Screen::setSize(1280, 720);
        // Input is static and not part of the engine, so a finger left down by an earlier test has
        // to be cleared here and again in TearDown.
        Input::reset();
        engine.addSystem<InputSystem>();
        engine.addSystem<UISystem>();
        SceneManager::Register("UICommandsTest", 201, [](Scene&) {
            GameObject* game = GameObject::Create("Game");
            auto* counter = game->AddComponent<Counter>();
            RectTransform* c = RectTransform::Create("Canvas");
            c->gameObject()->AddComponent<Canvas>();
            c->gameObject()->AddComponent<CanvasScaler>();
            c->gameObject()->AddComponent<GraphicRaycaster>();
            // Binding accepts the game object, as here, or the component itself, as for the fire
            // button below; both find the method by its name.
            button(c->gameObject(), "Btn_Play", {-300, 0})->onClick.bind(game, "Play");
            Button* fire = button(c->gameObject(), "Btn_Shootnow", {300, 0});
            fire->onPress.bind(counter, "Shootnow");
            fire->onRelease.bind(counter, "Stopshootnow");
            button(c->gameObject(), "Btn_Hidden", {0, 200})->gameObject()->SetActive(false);
            // Btn_Under and Overlay share a position and size. Overlay is created second and so
            // lies on top, taking every touch meant for Btn_Under.
            button(c->gameObject(), "Btn_Under", {0, -200});
            button(c->gameObject(), "Overlay", {0, -200});
            RectTransform* caption = RectTransform::Create("Caption", c->gameObject());
            caption->gameObject()->AddComponent<Text>()->text = "PLAY";
        });
    }
    void TearDown() override { Input::reset(); }
    int run(const std::string& script) {
        testing::internal::CaptureStderr();
        const int rc = runner.run("load \"UICommandsTest\"\n" + script, "ui.scn");
        err = testing::internal::GetCapturedStderr();
        return rc;
    }
    Engine engine;
    ScenarioRunner runner{engine};
    std::string err;
};

TEST_F(UICommandsTest, tap_clicks_a_button_through_the_event_system) {
    EXPECT_EQ(run("expect text Caption \"PLAY\"\ntap Btn_Play\nexpect text Caption \"PLAYING\"\n"), 0) << err;
    EXPECT_EQ(GameObject::Find("Game")->GetComponent<Counter>()->plays, 1);
}

TEST_F(UICommandsTest, press_and_release_hold_a_control_across_frames) {
    // The tap happens while the fire button is still held. "ceased" must not be logged by then, so
    // a second touch must neither release nor replace the first one. The release line then ends
    // the hold and produces the log line.
    EXPECT_EQ(run("press Btn_Shootnow\nexpect log \"firing\"\ntap Btn_Play\nexpect nolog \"ceased\"\nframes 5\n"
                  "release Btn_Shootnow\nexpect log \"ceased\"\n"), 0)
        << err;
    EXPECT_EQ(GameObject::Find("Game")->GetComponent<Counter>()->plays, 1) << "a tap while holding";
}

TEST_F(UICommandsTest, controls_that_cannot_be_tapped_fail_with_the_reason) {
    struct Case {
        const char* line;
        const char* message;
    } cases[] = {
        {"tap Btn_Missing", "expected Btn_Missing to be tappable, got no such object"},
        {"tap Btn_Hidden", "expected Btn_Hidden to be tappable, got inactive"},
        {"tap Btn_Under", "expected Btn_Under to be tappable, got covered by Overlay"},
        {"expect text Caption \"NEXT\"", "expected text Caption \"NEXT\", got \"PLAY\""},
        {"expect text Game \"x\"", "got no text on it"},
        {"release Btn_Play", "expected Btn_Play to be held, got no finger on it"},
    };
    for (const Case& c : cases) {
        // The expected code is 1 and not 2: these lines are well formed, and it is the state of
        // the scene that defeats them.
        EXPECT_EQ(run(std::string(c.line) + "\n"), 1) << c.line;
        EXPECT_NE(err.find(c.message), std::string::npos) << c.line << ": " << err;
    }
}

}  // namespace
