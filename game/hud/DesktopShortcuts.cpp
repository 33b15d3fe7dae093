/*
 * Turns keys and the right mouse button into calls of UIcontrol's button handlers. Each frame
 * settles the two held actions, fire and jump, and then runs the single presses if the game is
 * being played. firing_ and jumping_ remember what is pressed, so a press is followed by one
 * matching release.
 */
#include "game/hud/DesktopShortcuts.h"

#include "engine/input/Input.h"
#include "game/hud/UIcontrol.h"

namespace {

using Handler = void (UIcontrol::*)();

bool shown(const gw::Ref<gw::GameObject>& button) {
    const gw::GameObject* go = button.get();
    return go && go->activeInHierarchy();
}

// The controls are on screen and nothing covers the game.
bool playing(const UIcontrol& ui) {
    // The two tests catch different pauses: the pause page only stops the time scale, while the
    // revive page sets IsgamePaused and lets time run.
    if (UIcontrol::IsgamePaused || gw::Time::timeScale() <= 0) return false;
    return !ui.Allcontrols || shown(ui.Allcontrols);
}

// A held key presses on the way down and releases on the way up, or when the
// game stops answering while it is held.
void hold(bool& held, bool now, UIcontrol& ui, Handler press, Handler release) {
    if (now == held) return;
    held = now;
    (ui.*(now ? press : release))();
}

}  // namespace

void DesktopShortcuts::Update() {
    UIcontrol* ui = UIcontrol::Obj.get();
    if (!ui) return;
    using gw::Input;
    using K = gw::KeyCode;
    const bool live = Input::hardwareKeyboard() && playing(*ui);
    // Both holds must run before the early return below: when live turns false with the key still
    // down, this is the call that releases it.
    hold(firing_, live && (Input::GetKey(K::F) || Input::GetKey(K::LeftControl)), *ui, &UIcontrol::Shootnow,
         &UIcontrol::Stopshootnow);
    hold(jumping_, live && Input::GetKey(K::Space), *ui, &UIcontrol::CheckJumpfunc, &UIcontrol::DisableJumpe);
    if (!live) return;

    struct Tap {
        bool down;
        Handler op;
        const gw::Ref<gw::GameObject>* button;  // null: always on screen
    } taps[] = {
        {Input::GetKeyDown(K::R), &UIcontrol::ReloadNow, nullptr},
        {Input::GetKeyDown(K::Z) || Input::GetMouseButtonDown(1), &UIcontrol::CheckZoomstatus, &ui->Zoombutton},
        {Input::GetKeyDown(K::C), &UIcontrol::CheckCrouchStatus, nullptr},
        {Input::GetKeyDown(K::X), &UIcontrol::CheckProneStatus, nullptr},
        {Input::GetKeyDown(K::V), &UIcontrol::CheckIdlefun, nullptr},
        {Input::GetKeyDown(K::G), &UIcontrol::CheckGrenadefunc, nullptr},
        {Input::GetKeyDown(K::B), &UIcontrol::CheckTimeBombfunc, &ui->_gBtn_TimeBomb},
        {Input::GetKeyDown(K::M), &UIcontrol::OnSoundClick, nullptr},
    };
    // A row with a button answers only while that button is visible, so B does nothing in levels 1
    // and 2, where DisableObjective hides the time bomb.
    for (const Tap& t : taps)
        if (t.down && (!t.button || shown(*t.button))) (ui->*t.op)();
}

// No further Update would notice the key going up, so whatever is still held is released here.
void DesktopShortcuts::OnDisable() {
    UIcontrol* ui = UIcontrol::Obj.get();
    if (ui && firing_) ui->Stopshootnow();
    if (ui && jumping_) ui->DisableJumpe();
    firing_ = jumping_ = false;
}
