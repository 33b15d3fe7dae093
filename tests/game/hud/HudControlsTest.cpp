/*
 * Checks UIcontrol's in-play buttons, captions and hints against the player and game manager of
 * the base fixture. SetUp builds that scene first and then hangs bare objects under one canvas,
 * each wired to the display field it stands for. A test writes the stored counts or switches
 * before the call that reads them, presses a button by calling its handler, and reads the result
 * from StaticVariables, the player's state, the texts and the active flags. The desktop-key test
 * goes through injected input instead. Stored values, input and the listener's volume are static,
 * so they outlive the scene objects.
 */
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/input/Input.h"
#include "engine/ui/Image.h"
#include "game/hud/DesktopShortcuts.h"
#include "game/hud/UIcontrol.h"
#include "game/zombies/Disableit.h"
#include "tests/game/core/GameplayFixture.h"

using namespace gw;
using gw::test::GameplayFixture;
using Stance = Playercontrol::Playerstates;

namespace {

// The display's heads-up side as bare objects over the bare gameplay scene.
struct HudControlsTest : GameplayFixture {
    UIcontrol* display = nullptr;
    // The same source as display->Othersoundsource, kept here so that a test can see which clip
    // was assigned last.
    AudioSource* sounds = nullptr;
    // Holds the clips in the order of display->Othersoundclips, so that a test can compare by
    // position: clips[1] is zoom_in.
    std::vector<AudioClipPtr> clips;

    void SetUp() override {
        engine.addSystem<InputSystem>();
        // Key state and the listener's volume are static. A key still held or a muted listener
        // from an earlier test would otherwise change how this one begins.
        Input::reset();
        AudioListener::volume(1);
        // The builders add nothing: the tests count throws and placed bombs and need no behaviour
        // from the objects. The names must match those given to the player below.
        Template::Register("HudTest_Grenade", [](GameObject&) {});
        Template::Register("HudTest_TimeBomb", [](GameObject&) {});
        buildScene();
        player->Granadeprefab = "HudTest_Grenade";
        player->TimeBombprefab = "HudTest_TimeBomb";
        GameObject* canvas = GameObject::Create("Canvas");
        display = canvas->AddComponent<UIcontrol>();
        // Makes a child of the canvas in the state a test should start from, and returns the
        // object so that a component can be added in the same expression.
        auto child = [&](const char* name, bool active) {
            GameObject* go = GameObject::Create(name, canvas);
            go->SetActive(active);
            return go;
        };
        display->Allcontrols = child("Allcontrols", true);
        display->Crosshair = child("Crosshair", true)->AddComponent<Image>();
        display->Sniperscope = child("Sniperscope", false)->AddComponent<Image>();
        display->Healthvalue = child("Healthvalue", true)->AddComponent<Image>();
        GameObject* flash = child("Hiteffect", false);
        display->Hiteffect = flash->AddComponent<Image>();
        // The delay is shorter than the 0.3 s the damage test waits, so the flash has gone when
        // that test looks again.
        flash->AddComponent<Disableit>()->Timedelay = 0.2f;
        display->Avalialbegrenadestext = child("Avalialbegrenadestext", true)->AddComponent<Text>();
        display->Text_TimeBomb = child("Text_TimeBomb", true)->AddComponent<Text>();
        display->Text_Sound = child("Text_Sound", true)->AddComponent<Text>();
        display->_gBtn_TimeBomb = child("_gBtn_TimeBomb", false);
        display->_gBarrelHelp = child("_gBarrelHelp", false);
        display->_gTimeBombHelp = child("_gTimeBombHelp", false);
        display->Zoombutton = child("Zoombutton", false);
        // This and the chopper message start active, so that the opening test can see the display
        // hide them.
        display->Tutorialset = child("Tutorialset", true);
        display->Chopperalertmessageobj = child("Chopperalertmessageobj", true);
        sounds = child("InterfaceSounds", true)->AddComponent<AudioSource>();
        sounds->playOnAwake = false;
        display->Othersoundsource = sounds;
        // The order is a contract, since the display's sounds are checked by index. Each clip is
        // 80 silent samples at 8000 Hz, which is 10 ms.
        for (const char* name : {"zoom_out", "zoom_in", "level_complete", "level_fail", "revive"})
            clips.push_back(AudioClip::create(name, 8000, 1, std::vector<float>(80, 0.f)));
        display->Othersoundclips = clips;
    }
    // The desktop-key test ends with keys and a mouse button still down, so the static input state
    // is cleared here as well.
    void TearDown() override { Input::reset(); }

    // Injects the change and runs one frame, so that the components have reacted to it before the
    // next check.
    void key(KeyCode k, bool down) {
        Input::injectKey(k, down);
        engine.frame();
    }
    // The level past its opening banner and the hints after it.
    void play(int level) {
        // The level has to be stored before start(), because a scene reads it once, as it starts.
        StaticVariables::_iSelectedLevel(level);
        start();
        engine.runFor(2.6);
    }
};

TEST_F(HudControlsTest, the_opening_shows_the_stored_counts_and_sound_switch_and_hides_the_extras) {
    StaticVariables::_iGrenadeCount(3);
    StaticVariables::_iTimeBombCount(2);
    // Zero has to win over the volume of 1 that SetUp gave the listener.
    StaticVariables::_iSoundStatus(0);
    start();
    EXPECT_EQ(display->Avalialbegrenadestext->text, "3");
    EXPECT_EQ(display->Text_TimeBomb->text, "2");
    EXPECT_EQ(display->Text_Sound->text, "Sound Off");
    EXPECT_EQ(AudioListener::volume(), 0.f);
    EXPECT_TRUE(Log::capturedContains("------ CheckForSoundButtons=0"));
    EXPECT_FALSE(display->Tutorialset->activeSelf());
    EXPECT_FALSE(display->Chopperalertmessageobj->activeSelf());
}

TEST_F(HudControlsTest, grenade_and_time_bomb_buttons_use_up_the_stock_and_do_nothing_without_it) {
    // Each row gives the stock before the presses and what is left after one press of each button.
    // From 1 and 1 both fall to 0 and one bomb is placed; at zero or below the numbers stay as
    // they were.
    struct Case {
        int grenades, bombs;
        int grenadesAfter, bombsAfter;
        size_t placed;
    } cases[] = {
        {0, 0, 0, 0, 0},
        {-2, -1, -2, -1, 0},  // a broken store spends nothing
        {1, 1, 0, 0, 1},
    };
    for (const auto& c : cases) {
        StaticVariables::_iGrenadeCount(c.grenades);
        StaticVariables::_iTimeBombCount(c.bombs);
        start();
        // Refreshes both captions from the counts just stored. A row that spends nothing, such as
        // -2 and -1, still has to show its own numbers at the end.
        display->Showavailablegrenadesnow();
        display->ShowAvailableTimeBomb();
        // Emptied for each row, so that the size checked below counts this row's bombs alone.
        player->mlist_TimeBombs.clear();
        display->CheckGrenadefunc();
        // The throw is pending as soon as the button is pressed, but the stock is checked after
        // the wait, when the grenade has left the hand.
        EXPECT_EQ(player->throwPending(), c.grenades > 0) << c.grenades;
        display->CheckTimeBombfunc();
        engine.runFor(0.6);  // the grenade leaves the hand
        EXPECT_EQ(StaticVariables::_iGrenadeCount(), c.grenadesAfter) << c.grenades;
        EXPECT_EQ(StaticVariables::_iTimeBombCount(), c.bombsAfter) << c.bombs;
        EXPECT_EQ(player->mlist_TimeBombs.size(), c.placed) << c.bombs;
        EXPECT_EQ(display->Avalialbegrenadestext->text, std::to_string(c.grenadesAfter));
        EXPECT_EQ(display->Text_TimeBomb->text, std::to_string(c.bombsAfter));
    }
}

TEST_F(HudControlsTest, jump_from_a_crouch_or_prone_stands_up_and_leaves_the_toggles) {
    // Member pointers let one loop test both stances. The toggles are static, so their addresses
    // are plain bool pointers.
    struct Case {
        void (UIcontrol::*button)();
        Stance down;
        bool* toggle;
    } cases[] = {{&UIcontrol::CheckCrouchStatus, Stance::Crouch, &UIcontrol::CheckCrouch},
                 {&UIcontrol::CheckProneStatus, Stance::Prone, &UIcontrol::CheckProne}};
    start();
    for (const auto& c : cases) {
        // The toggles are static and the jump leaves them on, so the row before would otherwise
        // turn this press into standing up.
        UIcontrol::CheckCrouch = UIcontrol::CheckProne = false;
        (display->*c.button)();
        // Stops the test here if the player did not go down, since the jump checks would then say
        // nothing about standing up.
        ASSERT_EQ(player->Currentplayerstate, c.down);
        display->CheckJumpfunc();
        EXPECT_EQ(player->Currentplayerstate, Stance::Normal);
        // The first press is used up by standing, so no jump is flagged.
        EXPECT_FALSE(UIcontrol::CheckJump);
        // The toggle is still true although the player stands, so it can't be used on its own to
        // tell the stance.
        EXPECT_TRUE(*c.toggle);
    }
    display->CheckJumpfunc();  // standing now: a real jump
    EXPECT_TRUE(UIcontrol::CheckJump);
    display->DisableJumpe();
    EXPECT_FALSE(UIcontrol::CheckJump);
}

TEST_F(HudControlsTest, crouch_then_prone_then_crouch_stands_up_on_the_crouch_toggle) {
    start();
    // Each press flips its own toggle, and a toggle that turns false means standing up. Crouch and
    // prone set both to true; the second crouch press turns CheckCrouch false, so the player
    // stands even though the stance was prone.
    display->CheckCrouchStatus();
    display->CheckProneStatus();
    EXPECT_EQ(player->Previousplayerstate, Stance::Crouch);
    EXPECT_EQ(player->Currentplayerstate, Stance::Prone);
    display->CheckCrouchStatus();
    EXPECT_EQ(player->Currentplayerstate, Stance::Normal);
    EXPECT_FALSE(UIcontrol::CheckCrouch);
    EXPECT_TRUE(UIcontrol::CheckProne);  // so the next prone press stands up as well
    display->CheckProneStatus();
    EXPECT_EQ(player->Currentplayerstate, Stance::Normal);
}

TEST_F(HudControlsTest, the_level_decides_the_time_bomb_button_and_the_hints_and_a_closed_time_bomb_hint_stays_closed) {
    // The order of the rows matters. Level 3 comes first to show the time-bomb hint, and level 4
    // then proves that it stays away once closed.
    struct Case {
        int level;
        bool button, bombHint, barrelHint;
    } visits[] = {
        {3, true, true, false},   // first time past level 2
        {4, true, false, false},  // closed once, never again
        {2, false, false, true},
        {2, false, false, true},  // the barrel hint every time
        {1, false, false, false},
    };
    play(visits[0].level);
    for (const auto& v : visits) {
        gm->_iCurrentLevel = v.level;  // the level a scene plays is read once, at its start
        // play() has already opened the first row's level, so only later rows close a banner. The
        // address test needs v to be a reference; a copy would not compare equal to the first
        // element.
        if (&v != &visits[0]) {
            display->DisableObjective();  // the next level's banner closing
            engine.runFor(0.6);           // the hints once it has shrunk away
        }
        EXPECT_EQ(display->_gBtn_TimeBomb->activeSelf(), v.button) << v.level;
        EXPECT_EQ(display->_gTimeBombHelp->activeSelf(), v.bombHint) << v.level;
        EXPECT_EQ(display->_gBarrelHelp->activeSelf(), v.barrelHint) << v.level;
        // Zero closes a hint. Both are closed after each row, so a hint that is active in the next
        // row was opened by that row.
        display->Show_TimeBombHelp(0);
        display->Show_BarrelHelp(0);
        EXPECT_FALSE(display->_gTimeBombHelp->activeSelf());
        EXPECT_FALSE(display->_gBarrelHelp->activeSelf());
    }
    EXPECT_EQ(StaticVariables::_iTimeBombHelp(), 1);
}

TEST_F(HudControlsTest, the_sound_button_switches_the_whole_scene_through_the_listener) {
    struct Case {
        // The stored switch is read as on for anything but zero here: 7 gives the caption "Sound
        // On" and volume 1, and a click then stores 0.
        int stored;
        const char* caption;
        float volume;
        int afterClick;
    } cases[] = {
        {1, "Sound On", 1, 0},
        {0, "Sound Off", 0, 1},
        {7, "Sound On", 1, 0},  // a broken value plays, and the button says so
    };
    for (const auto& c : cases) {
        StaticVariables::_iSoundStatus(c.stored);
        display->checkForSoundButtons();
        EXPECT_EQ(display->Text_Sound->text, c.caption) << c.stored;
        EXPECT_EQ(AudioListener::volume(), c.volume) << c.stored;
        display->OnSoundClick();
        EXPECT_EQ(StaticVariables::_iSoundStatus(), c.afterClick) << c.stored;
        // After a click the stored value is 0 or 1, which is also the volume expected of the
        // listener.
        EXPECT_EQ(AudioListener::volume(), float(c.afterClick)) << c.stored;
        EXPECT_EQ(display->Text_Sound->text, c.afterClick ? "Sound On" : "Sound Off");
        EXPECT_TRUE(Log::capturedContains("------ CheckForSoundButtons=" + std::to_string(c.afterClick)));
    }
}

TEST_F(HudControlsTest, the_zoom_sound_and_crosshair_follow_the_player_zoom_even_after_a_throw_drops_it) {
    StaticVariables::_iGrenadeCount(1);
    start();
    // The crosshair can be hidden through its object or its image, so it counts as shown only when
    // both are on.
    auto crosshairShown = [&] { return display->Crosshair->gameObject()->activeSelf() && display->Crosshair->enabled(); };
    display->CheckZoomstatus();
    EXPECT_EQ(sounds->clip, clips[1]);  // zooming in
    EXPECT_FALSE(crosshairShown());
    EXPECT_TRUE(player->IsZoom);

    // A throw ends the zoom. The player's flag and the display's static flag must fall together,
    // so that the next press zooms in again and not out.
    display->CheckGrenadefunc();
    EXPECT_FALSE(player->IsZoom);
    EXPECT_FALSE(UIcontrol::Enablezoom);
    EXPECT_TRUE(crosshairShown());

    display->CheckZoomstatus();
    EXPECT_EQ(sounds->clip, clips[1]);  // zooming in again, with its own sound
    EXPECT_FALSE(crosshairShown());
    EXPECT_TRUE(player->IsZoom);
    EXPECT_TRUE(UIcontrol::Enablezoom);
}

TEST_F(HudControlsTest, damage_fills_the_bar_and_flashes_for_a_moment) {
    start();
    player->Checkhealth(15);
    // From a full bar, 15 points of damage leave 0.85, so one point takes a hundredth of the bar.
    EXPECT_FLOAT_EQ(display->Healthvalue->fillAmount(), 0.85f);
    EXPECT_TRUE(display->Hiteffect->gameObject()->activeSelf());
    engine.runFor(0.3);
    EXPECT_FALSE(display->Hiteffect->gameObject()->activeSelf());
}

TEST_F(HudControlsTest, desktop_keys_press_the_buttons_that_are_on_screen_and_let_go_when_the_game_pauses) {
    display->gameObject()->AddComponent<DesktopShortcuts>();
    StaticVariables::_iTimeBombCount(1);
    play(1);
    key(KeyCode::F, true);
    EXPECT_TRUE(UIcontrol::Enableshoot);
    EXPECT_TRUE(player->IsFireing);
    key(KeyCode::F, false);
    EXPECT_FALSE(player->IsFireing);

    key(KeyCode::C, true);
    EXPECT_EQ(player->Currentplayerstate, Stance::Crouch);
    key(KeyCode::Space, true);  // stands up first
    EXPECT_EQ(player->Currentplayerstate, Stance::Normal);
    // The key has to be let go before the second press. The first press only stood the player up;
    // this one jumps, and the release ends the jump flag.
    key(KeyCode::Space, false);
    key(KeyCode::Space, true);
    EXPECT_TRUE(UIcontrol::CheckJump);
    key(KeyCode::Space, false);
    EXPECT_FALSE(UIcontrol::CheckJump);

    // Level 1 has no time-bomb button and this gun no zoom button.
    key(KeyCode::B, true);
    // Injected without a frame of its own, so it reaches the shortcuts in the same frame as the Z
    // key below.
    Input::injectMouseButton(1, true);
    key(KeyCode::Z, true);
    // The one stored bomb is still there, because the B key does nothing while the time-bomb
    // button is hidden.
    EXPECT_EQ(StaticVariables::_iTimeBombCount(), 1);
    EXPECT_FALSE(UIcontrol::Enablezoom);
    key(KeyCode::Z, false);
    Input::injectMouseButton(1, false);
    display->Zoombutton->SetActive(true);
    Input::injectMouseButton(1, true);
    key(KeyCode::Z, true);  // both in one frame: one press
    // Zoom is a toggle, so counting the mouse button and the key as two presses would switch it on
    // and straight off again.
    EXPECT_TRUE(UIcontrol::Enablezoom);

    key(KeyCode::LeftControl, true);
    EXPECT_TRUE(player->IsFireing);
    display->Showpauseset();
    // The fire key is still held. One frame with the pause page open has to be enough to stop the
    // firing.
    engine.frame();
    EXPECT_FALSE(player->IsFireing);
    key(KeyCode::X, true);
    EXPECT_NE(player->Currentplayerstate, Stance::Prone);
}

}  // namespace
