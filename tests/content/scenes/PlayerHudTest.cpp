/*
 * Plays a gameplay level frame by frame, injects touches at the centres of named canvas controls
 * and checks what the HUD, the player and the weapon hold afterwards. `play` fills `display` and
 * `player`, so it has to run before a test uses either of them or `gun()`. The touch helpers run
 * one frame each and `engine.runFor` covers longer waits, so the timing checks count game time
 * from the last press. The layout tests compare world rectangles for overlap and hierarchy
 * positions for what is drawn on top.
 */
#include <functional>

#include <gtest/gtest.h>

#include "tests/content/scenes/SceneFixture.h"
#include "content/Content.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Core.h"
#include "engine/device/Screen.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "game/core/StaticVariables.h"
#include "game/hud/DamageNumber.h"
#include "game/hud/UIcontrol.h"
#include "game/player/Playercontrol.h"
#include "game/weapons/WeaponManger.h"

using namespace gw;

namespace {

// The heads-up controls of a real gameplay scene, pressed by fingers through
// the event system, headless.
struct PlayerHudTest : test::SceneFixture {
    // Both point into the loaded scene, so whoever loads it again must fetch them again before the
    // next use, as the reload case below does.
    UIcontrol* display = nullptr;
    Playercontrol* player = nullptr;

    // A level of the school, past its opening banner.
    void play(int level, int timeBombHelp = 1) {
        // Set before the load so that the scene starts with them. With 0, level 3 opens with its
        // time bomb hint showing; 1 is what the flag reads once that hint has been closed.
        StaticVariables::_iTimeBombHelp(timeBombHelp);
        StaticVariables::_iGrenadeCount(3);
        load("Haunted School", level);
        // The banner is still shrinking at 2.1 s and gone by 2.7 s.
        engine.runFor(2.7);
        display = UIcontrol::Obj.get();
        player = Playercontrol::Obj.get();
        // A fatal assertion needs a function that returns void, and it leaves only this helper,
        // not the test that called it.
        ASSERT_TRUE(display && player);
    }

    static GameObject* control(const char* name) {
        // The second argument lets the search reach inactive objects too, which the checks on
        // closed pop-ups rely on. A name may also be a path, such as `_gHelpPopup/Btn_Close_Help`.
        GameObject* go = GameObject::Find(name, true);
        EXPECT_NE(go, nullptr) << name;
        return go;
    }
    // The cast is unchecked, so the name has to belong to a canvas element.
    static glm::vec2 centre(const char* name) { return static_cast<RectTransform&>(control(name)->transform()).screenCenter(); }

    // Each held control has its own finger, as a player's hand would.
    void press(const char* name, int finger) {
        // The frame after the injection lets the event system handle the touch before the caller
        // checks anything.
        Input::injectTouchDown(finger, centre(name));
        engine.frame();
    }
    void release(const char* name, int finger) {
        Input::injectTouchUp(finger, centre(name));
        engine.frame();
    }
    void tap(const char* name) {
        // Finger 9 is kept apart from fingers 1 and 2, so a tap can land while fire and jump are
        // still held.
        press(name, 9);
        release(name, 9);
    }

    // Either an inactive object or a disabled image hides the crosshair, so both are asked.
    bool crosshairShown() const {
        const Image* cross = display->Crosshair.get();
        return cross && cross->gameObject()->activeInHierarchy() && cross->enabled();
    }
    // Index 0 is the clip for zooming out and 1 the one for zooming in.
    const AudioClipPtr& sound(int index) const { return display->Othersoundclips[size_t(index)]; }
    const AudioClipPtr& lastSound() const { return display->Othersoundsource->clip; }
    WeaponManger* gun() const { return player->activeWeapon(); }
};

// The second press comes about 1 s into a reload of about 2.5 s. Had it started the reload over,
// the player would still be reloading at 2.6 s; had it queued another, that one would set
// `FiredBullets` back to 0 during the later 1.5 s wait.
TEST_F(PlayerHudTest, a_second_reload_press_changes_nothing_and_the_zoom_comes_back_as_it_was) {
    play(1);
    press("Btn_Fire", 1);
    engine.runFor(0.3);
    release("Btn_Fire", 1);
    const int fired = gun()->FiredBullets;
    // Without a spent round, the zero expected after the reload would prove nothing.
    ASSERT_GT(fired, 0);
    tap("Zoombutton");
    ASSERT_TRUE(player->IsZoom);

    tap("Btn_Reload");
    EXPECT_TRUE(player->IsReloading);
    EXPECT_FALSE(player->IsZoom);
    engine.runFor(1.0);
    tap("Btn_Reload");  // changes nothing
    EXPECT_TRUE(player->IsReloading);
    engine.runFor(1.6);  // 2.5 s after the first press
    EXPECT_FALSE(player->IsReloading);
    EXPECT_TRUE(player->IsZoom) << "the zoom from before the reload";
    EXPECT_EQ(gun()->FiredBullets, 0);

    press("Btn_Fire", 1);
    engine.runFor(0.3);
    release("Btn_Fire", 1);
    const int after = gun()->FiredBullets;
    ASSERT_GT(after, 0);
    engine.runFor(1.5);  // past when a second reload would have ended
    EXPECT_EQ(gun()->FiredBullets, after) << "no second refill";
    EXPECT_TRUE(player->IsZoom);
    EXPECT_FALSE(crosshairShown());

    tap("Zoombutton");
    EXPECT_EQ(lastSound(), sound(0)) << "zooming out";
    EXPECT_FALSE(player->IsZoom);
    EXPECT_TRUE(crosshairShown());
}

TEST_F(PlayerHudTest, the_crosshair_is_back_whenever_the_view_is_not_zoomed_after_a_throw_or_a_reload) {
    play(1);
    // The steps share one scene and each starts from the state the last one left, so their order
    // matters. `zoomed` is what must hold 0.6 s after the act: a reload is looked at while it
    // still runs, and the next step's 2.6 s then carries it past its end.
    struct Step {
        const char* what;
        std::function<void(PlayerHudTest&)> act;
        bool zoomed;
    } steps[] = {
        {"zoom in", [](PlayerHudTest& t) { t.tap("Zoombutton"); }, true},
        {"a grenade thrown zoomed drops the zoom", [](PlayerHudTest& t) { t.tap("Btn_Grenade"); }, false},
        {"zoom in again", [](PlayerHudTest& t) { t.tap("Zoombutton"); }, true},
        {"a reload drops the zoom while it lasts", [](PlayerHudTest& t) { t.tap("Btn_Reload"); }, false},
        {"and brings it back", [](PlayerHudTest& t) { t.engine.runFor(2.6); }, true},
        {"zoom out", [](PlayerHudTest& t) { t.tap("Zoombutton"); }, false},
        {"a reload un-zoomed", [](PlayerHudTest& t) { t.tap("Btn_Reload"); }, false},
        {"after it", [](PlayerHudTest& t) { t.engine.runFor(2.6); }, false},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        s.act(*this);
        engine.runFor(0.6);  // past the throw and the scope's delay
        EXPECT_EQ(player->IsZoom, s.zoomed);
        EXPECT_EQ(crosshairShown(), !s.zoomed);
        // These two are compared with each other and not with `s.zoomed`; they have to agree even
        // in the middle of a reload.
        EXPECT_EQ(UIcontrol::Enablezoom, player->zoomWanted());
    }
    // The last step left the view un-zoomed, so this tap zooms in.
    tap("Zoombutton");
    EXPECT_EQ(lastSound(), sound(1)) << "zooming in sounds like it";
}

TEST_F(PlayerHudTest, the_magazine_counter_counts_every_shot_and_reads_reloading_while_the_fill_runs) {
    play(1);
    WeaponManger* w = gun();
    ASSERT_NE(w, nullptr);
    const Text* counter = display->_MegazineSize.get();
    EXPECT_EQ(counter->text, std::to_string(w->MagazineSize));
    press("Btn_Fire", 1);
    int seen = 0;
    // The limit of 600 frames makes a magazine that does not run out fail at the assertion below
    // instead of looping forever.
    for (int i = 0; i < 600 && !player->IsReloading; ++i) {
        engine.frame();
        // The text is read on frames where the count has moved. With a magazine of 30, say, the
        // fourth shot must show 26. The last shot is left out because the text has by then turned
        // to RELOADING.
        if (w->FiredBullets != seen && !player->IsReloading) {
            seen = w->FiredBullets;
            EXPECT_EQ(counter->text, std::to_string(w->MagazineSize - seen)) << "after shot " << seen;
        }
    }
    release("Btn_Fire", 1);
    ASSERT_TRUE(player->IsReloading);
    // No reload button was pressed: emptying the magazine started this, and the spent rounds are
    // still counted at this point.
    EXPECT_EQ(w->FiredBullets, w->MagazineSize);
    EXPECT_EQ(counter->text, "RELOADING");
    const Image* fill = display->Reloadfill.get();
    ASSERT_NE(fill, nullptr);
    EXPECT_TRUE(fill->gameObject()->activeInHierarchy());
    const float early = fill->fillAmount();
    engine.runFor(1.2);
    // At an even pace over about 2.5 s, 1.2 s adds about 0.48, so 0.4 leaves some slack.
    EXPECT_GT(fill->fillAmount(), early + 0.4f);
    EXPECT_EQ(counter->text, "RELOADING");
    engine.runFor(1.4);
    EXPECT_FALSE(player->IsReloading);
    EXPECT_FALSE(fill->gameObject()->activeInHierarchy());
    EXPECT_EQ(counter->text, std::to_string(w->MagazineSize));

    // A reload from the button with rounds left ends on a full magazine too.
    tap("Btn_Fire");
    tap("Btn_Reload");
    EXPECT_EQ(counter->text, "RELOADING");
    engine.runFor(2.6);
    EXPECT_EQ(counter->text, std::to_string(w->MagazineSize));
}

TEST_F(PlayerHudTest, a_held_fire_or_jump_lets_go_when_a_page_covers_the_controls_or_the_scene_ends) {
    // Two of these use up the revives, so that the next death leads to the level-end page instead
    // of another offer.
    auto dieAndRevive = [](PlayerHudTest& t) {
        t.player->Checkhealth(100);
        t.engine.frame();
        t.display->Resumegame();  // the video's revive
        t.engine.frame();
    };
    // `before` runs ahead of the touches, `cover` while both fingers are down, and `after` closes
    // the page again. An empty function means there is nothing to do at that stage.
    struct Case {
        const char* what;
        std::function<void(PlayerHudTest&)> before, cover, after;
    } cases[] = {
        {"pause", nullptr, [](PlayerHudTest& t) { t.tap("Btn_Showpauseset"); }, [](PlayerHudTest& t) { t.tap("Btn_Hidepauseset"); }},
        {"revive offer", nullptr, [](PlayerHudTest& t) { t.player->Checkhealth(100); },
         [](PlayerHudTest& t) { t.display->Resumegame(); }},
        {"level-end page after the third death",
         [&](PlayerHudTest& t) {
             dieAndRevive(t);
             dieAndRevive(t);
         },
         [](PlayerHudTest& t) {
             t.player->Checkhealth(100);
             t.engine.runFor(0.5);
             EXPECT_FALSE(t.display->Allcontrols->activeSelf());
         },
         nullptr},
        {"the scene loaded again", nullptr,
         [](PlayerHudTest& t) {
             // The load replaces the scene's objects, so the fixture's pointers are fetched again
             // before the shared checks read them.
             SceneManager::LoadScene("Haunted School");
             t.engine.frame();
             t.display = UIcontrol::Obj.get();
             t.player = Playercontrol::Obj.get();
         },
         nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        play(1);
        if (c.before) c.before(*this);
        press("Btn_Fire", 1);
        press("Btn_Jump", 2);
        ASSERT_TRUE(player->IsFireing);
        ASSERT_TRUE(UIcontrol::CheckJump);
        c.cover(*this);
        // `Enableshoot` and `CheckJump` are static, so loading a scene does not clear them by
        // itself.
        EXPECT_FALSE(UIcontrol::Enableshoot);
        EXPECT_FALSE(UIcontrol::CheckJump);
        EXPECT_FALSE(player->IsFireing);
        // Counted once the page is up. Both fingers stay down through the wait below, so a hold
        // that came back would raise this number.
        const int fired = gun()->FiredBullets;
        if (c.after) c.after(*this);
        engine.runFor(0.5);
        EXPECT_FALSE(player->IsFireing) << "nothing carries past the page";
        EXPECT_EQ(gun()->FiredBullets, fired);
        // The fingers were not lifted in this case, so the input is reset before the next one
        // presses the same controls.
        Input::reset();
        engine.frame();
    }
}

// Screen rectangles overlap when they share more than an edge.
bool overlap(const glm::vec4& a, const glm::vec4& b) {
    // `x` and `y` are the near corner, `z` and `w` the width and height. The comparisons are
    // strict: one rectangle ending at 10 and another starting at 10 give 10 < 10, which is no
    // overlap.
    return a.x < b.x + b.z && b.x < a.x + a.z && a.y < b.y + b.w && b.y < a.y + a.w;
}

TEST_F(PlayerHudTest, pop_ups_never_cover_the_stance_grenade_bomb_or_fire_buttons_on_any_window) {
    const glm::ivec2 windows[] = {{1280, 720}, {2340, 1080}, {2560, 1080}, {1024, 768}, {720, 1280}, {1080, 2340}};
    const char* buttons[] = {"Btn_Stand", "Btn_Crouch", "Btn_Prone", "Btn_Grenade", "_gBtn_TimeBomb", "Btn_Fire",
                             "Btn_Reload", "Zoombutton", "Btn_Jump"};
    const char* popups[] = {"_gObjective", "_gHelpPopup", "_gBarrelHelp", "_gTimeBombHelp", "_gHeadshotEffect/Text_Headshot"};
    play(3);
    // By the time `play` returns the banner has shrunk to almost nothing, and a rectangle of that
    // size would pass the overlap checks whatever its place.
    control("_gObjective")->transform().localScale({1, 1, 1});  // as it shows
    auto rect = [&](const char* name) { return static_cast<RectTransform&>(control(name)->transform()).worldRect(); };
    for (const glm::ivec2 w : windows) {
        SCOPED_TRACE(testing::Message() << w.x << "x" << w.y);
        Screen::setSize(w.x, w.y);
        engine.frame();
        // Narrower windows get a band of the screen: 1024x768 has to come out at least about 1.77
        // wide for each unit of height, not 1.33.
        EXPECT_GE(float(Screen::width()) / float(Screen::height()), 16.f / 9.f - 0.01f) << "a landscape area";
        for (const char* p : popups) {
            for (const char* b : buttons) EXPECT_FALSE(overlap(rect(p), rect(b))) << p << " covers " << b;
            // The headshot banner flashes while a pop-up may be up: never over one.
            if (p != popups[4]) EXPECT_FALSE(overlap(rect(p), rect(popups[4]))) << "the headshot banner over " << p;
        }
    }
}

TEST_F(PlayerHudTest, hints_and_help_show_one_at_a_time_and_the_next_only_after_the_first_closes) {
    play(3, 0);
    GameObject* bombHint = control("_gTimeBombHelp");
    GameObject* help = control("_gHelpPopup");
    EXPECT_TRUE(bombHint->activeSelf());
    EXPECT_NE(bombHint->transform().Find("Text")->gameObject()->GetComponent<Text>()->text.find("shoot"), std::string::npos)
        << "it goes off when shot";
    // Asked for while the bomb hint is still open, so the help has to wait and appear when the
    // hint closes.
    display->Call_Help(3);  // the level, before its last wave
    engine.frame();
    EXPECT_FALSE(help->activeSelf());
    tap("_gTimeBombHelp/Btn_Show_TimeBombHelp");
    EXPECT_FALSE(bombHint->activeSelf());
    EXPECT_TRUE(help->activeSelf());
    tap("_gHelpPopup/Btn_Close_Help");
    EXPECT_FALSE(help->activeSelf());
    // `play(3, 0)` had cleared this flag.
    EXPECT_EQ(StaticVariables::_iTimeBombHelp(), 1);
}

TEST_F(PlayerHudTest, the_level_two_barrel_hint_waits_for_the_objective_banner_to_shrink_away) {
    // Loaded by hand because `play` would run past the moment to catch. The two waits, 2.1 s and
    // 0.6 s, add up to the 2.7 s it uses.
    StaticVariables::_iSelectedLevel(2);
    SceneManager::LoadScene("Haunted School");
    engine.frame();
    engine.runFor(2.1);  // the banner is shrinking
    GameObject* hint = control("_gBarrelHelp");
    EXPECT_FALSE(hint->activeSelf());
    engine.runFor(0.6);
    EXPECT_TRUE(hint->activeSelf());
    EXPECT_LT(control("_gObjective")->transform().localScale().x, 0.01f);
}

// The order the canvas draws in: a depth-first walk, later siblings on top.
int drawIndex(const GameObject* target) {
    // The number is taken before the children are walked, so a parent comes below its own
    // children. The result is -1 for an object that is not under the canvas.
    int index = 0, found = -1;
    // A `std::function` gives the lambda a name it can call itself by.
    std::function<void(const GameObject&)> walk = [&](const GameObject& go) {
        if (&go == target) found = index;
        ++index;
        for (const auto& child : go.children()) walk(*child);
    };
    walk(*GameObject::Find("Canvas", true));
    return found;
}

TEST_F(PlayerHudTest, damage_numbers_and_score_texts_draw_under_the_controls_pop_ups_and_pages) {
    play(1);
    GameObject* number = DamageNumber::Show(34, player->transform().position() + glm::vec3(0, 1, 4));
    ASSERT_NE(number, nullptr);
    display->gameObject()->SendMessage("Instantaite_Text", Arg(50));
    GameObject* score = nullptr;
    for (const auto& child : display->WorldEffects->children())
        if (child->name == "ScoreText") score = child.get();
    ASSERT_NE(score, nullptr) << "the score text floats with the world";
    // Most of these are closed at this moment, but their place in the hierarchy already decides
    // what they would cover.
    for (const char* over : {"Btn_Fire", "_gTimeBombHelp", "_gHelpPopup", "Pauseset", "Levelcompleteset", "Resumepageset"}) {
        EXPECT_LT(drawIndex(number), drawIndex(control(over))) << over;
        EXPECT_LT(drawIndex(score), drawIndex(control(over))) << over;
    }
}

TEST_F(PlayerHudTest, a_portrait_window_keeps_the_landscape_layout_in_a_band_and_touches_land_in_it) {
    // Set before the load, so the level starts in the portrait window.
    Screen::setSize(720, 1280);
    play(1);
    EXPECT_EQ(Screen::width(), 720);
    // 720 * 9 / 16 = 405, and the 875 rows left over are split above and below the band.
    EXPECT_EQ(Screen::height(), 405);
    EXPECT_EQ(Screen::area().y, (1280 - 405) / 2);
    // The layout is the landscape one scaled down: the fire button at the lower right.
    const glm::vec2 fire = centre("Btn_Fire");
    // In the 1280x720 layout the button's centre lies 155 from the right and 170 from the bottom.
    // Here that comes to about x = 633 and y = 96 in the 720x405 band.
    EXPECT_NEAR(fire.x / 720.f, (1280.f - 155) / 1280, 0.01f);
    EXPECT_NEAR(fire.y / 405.f, 170.f / 720, 0.01f);
    press("Btn_Fire", 1);
    EXPECT_TRUE(player->IsFireing);
    release("Btn_Fire", 1);
    EXPECT_FALSE(player->IsFireing);
}

}  // namespace
