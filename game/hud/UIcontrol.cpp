/*
 * Drives the display of a running level: it passes the on-screen controls to the player, shows
 * pop-ups one at a time and opens the pause, revive and level-end pages. A level ends in two
 * steps: ShowLevelComplete or ShowLevelFail claims the outcome through openLevelEnd, then a
 * delayed Show_LC or Show_LF fills the page they share. Coins, bombs and unlocked levels live in
 * StaticVariables and are read afresh when shown. Rewards for videos pass through askForVideo,
 * which calls the paying method only after a rewarded view.
 */
#include "game/hud/UIcontrol.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/storage/Settings.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/ads/AD_Wrapper.h"
#include "game/ads/FirebaseAnalytics_RV.h"
#include "game/ads/FirebaseController.h"
#include "game/core/GameManager.h"
#include "game/core/LevelInfo.h"
#include "game/core/SoundManager.h"
#include "game/core/StaticVariables.h"
#include "game/player/Playercontrol.h"
#include "game/promo/AdManager.h"
#include "game/weapons/WeaponManger.h"

void UIcontrol::Awake() {
    Obj = this;
    Noofenemieskilled = 0;
    Noofheadshots = 0;
    // A jump held as the last scene ended must not carry into this one.
    Enableshoot = Enablezoom = CheckCrouch = CheckProne = CheckJump = false;
    IsgamePaused = false;
    // The first scope picture goes up before any weapon starts, so a sniper
    // gun's own choice is the one that stays.
    if (gw::Image* scope = Sniperscope.get(); scope && !Allsniperscopes.empty()) scope->sprite = Allsniperscopes[0];
}

namespace {

// The revive offer lasts this many seconds of game time.
constexpr float kReviveSeconds = 5.f;
// The objective banner's shrinking tween.
constexpr float kBannerHideSeconds = 0.5f;

// The player and the GameManager are looked up on each call instead of being kept, so callers have
// to test the result for null.
GameManager* scene() { return GameManager::_instance.get(); }
Playercontrol* player() { return Playercontrol::Obj.get(); }

void setState(GameManager::e_GameState s) {
    if (GameManager* gm = scene()) gm->m_GameState = s;
}

std::string levelName() { return std::to_string(GameManager::selectedLevel()); }

Sounds* sounds() { return SoundManager::sounds(); }

// Every page button clicks.
void click() { SoundManager::Click(); }

// A level-end page silences the game and plays its own music once.
void playPageMusic(Sounds::e_PageType page) {
    if (Sounds* s = sounds()) {
        s->StopAllSounds();
        s->PlayBG(page, false);
    }
}


}  // namespace

void UIcontrol::setText(const gw::Ref<gw::Text>& t, const std::string& value) const {
    if (gw::Text* text = t.get()) text->text = value;
}

void UIcontrol::event(const std::string& name) const {
    FirebaseController::LogEvent(name);
}

void UIcontrol::loadScene(const std::string& name, bool background) {
    gw::SetActive(Loadingset, true);
    if (background) gw::SceneManager::LoadSceneAsync(name);
    else gw::SceneManager::LoadScene(name);
}

void UIcontrol::Start() {
    // With fewer than three entries LevelTimervalue keeps the value it had. Resumegame later tests
    // it to choose what a revive gives back.
    if (AllLevelTimervalues.size() > 2) LevelTimervalue = float(AllLevelTimervalues[2]);
    checkForSoundButtons();
    if (gw::AudioSource* ambience = Ambiencesource.get()) ambience->Play();
    gw::SetActive(Chopperalertmessageobj, false);
    Showavailablegrenadesnow();
    ShowAvailableTimeBomb();
    gw::SetActive(Tutorialset, false);
    // The slider shows what is stored, not what the scene was built with.
    if (gw::Slider* slider = _slidervalue.get()) slider->SetValueWithoutNotify(float(StaticVariables::_iAimSensitivity()));
    ShowObjective(1);
    // The banner's end also moves the level on: DisableObjective calls the GameManager's
    // SetInitialProperties and schedules the hints.
    Invoke("DisableObjective", 2.f);
    if (const Playercontrol* p = player())
        if (const WeaponManger* gun = p->activeWeapon()) setText(_MegazineSize, std::to_string(gun->MagazineSize));
}

void UIcontrol::checkForSoundButtons() {
    const int status = StaticVariables::_iSoundStatus();
    gw::Log::info("------ CheckForSoundButtons=" + std::to_string(status));
    // A stored value other than 0 or 1 plays sound, so the caption says so too.
    setText(Text_Sound, status == 0 ? "Sound Off" : "Sound On");
    SoundManager::ApplySoundStatus();
}

void UIcontrol::OnSoundClick() {
    // Any stored value but 0 counts as on, so a stored 7 goes to 0 on the first click and to 1 on
    // the second.
    StaticVariables::_iSoundStatus(StaticVariables::_iSoundStatus() == 0 ? 1 : 0);
    checkForSoundButtons();
}

void UIcontrol::ShowObjective(int status) {
    if (gw::GameObject* banner = _gObjective.get())
        gw::Tween::ScaleTo(banner, gw::Tween::Hash("x", status ? 1.f : 0.f, "time", 0.5f, "easetype",
                                                   status ? "spring" : "easeInBack"));
    const int level = GameManager::selectedLevel();
    // Level 1 reads entry 0. A level past the end of the list leaves the text as it was.
    if (gw::Text* text = Text_Objective.get(); text && size_t(level) <= str_Objectives.size())
        text->text = str_Objectives[size_t(level - 1)];
}

void UIcontrol::DisableObjective() {
    ShowObjective(0);
    if (GameManager* gm = GameManager::_instance.get()) gm->SetInitialProperties();
    // The first two levels teach the basics; the time bomb comes from level 3.
    const int level = GameManager::selectedLevel();
    gw::SetActive(_gBtn_TimeBomb, level > 2);
    // The hints wait for the banner to have shrunk away, so the two never stack.
    Invoke("ShowLevelHints", kBannerHideSeconds);
}

void UIcontrol::ShowLevelHints() {
    const int level = GameManager::selectedLevel();
    if (level > 2 && StaticVariables::_iTimeBombHelp() == 0) Show_TimeBombHelp(1);
    if (level == 2) Show_BarrelHelp(1);
}

// Opens the pop-up at once or, while a different one is still active, puts it in the queue, where
// it can stand only once. The test looks at the object's own active flag, so a pop-up that was
// hidden without closePopup doesn't block the next one.
void UIcontrol::showPopup(gw::GameObject* popup) {
    if (!popup) return;
    gw::GameObject* shown = popupShown_.get();
    if (shown && shown != popup && shown->activeSelf()) {
        // One at a time: the next waits until this one closes.
        if (std::none_of(popupQueue_.begin(), popupQueue_.end(), [&](const auto& q) { return q.get() == popup; }))
            popupQueue_.push_back(popup);
        return;
    }
    popupShown_ = popup;
    popup->SetActive(true);
}

// Closes the visible pop-up or withdraws one that is still waiting, and drops queue entries whose
// object is gone. The next one opens only if no other pop-up is on screen. With A shown and B and
// C queued, closing B leaves A up; closing A then opens C.
void UIcontrol::closePopup(gw::GameObject* popup) {
    if (!popup) return;
    popup->SetActive(false);
    std::erase_if(popupQueue_, [&](const auto& q) { return !q || q.get() == popup; });
    if (gw::GameObject* shown = popupShown_.get(); shown && shown != popup && shown->activeSelf()) return;
    popupShown_.reset();
    if (popupQueue_.empty()) return;
    gw::GameObject* next = popupQueue_.front().get();
    popupQueue_.erase(popupQueue_.begin());
    showPopup(next);
}

void UIcontrol::Show_TimeBombHelp(int status) {
    if (status != 0 && status != 1) return;
    if (status == 1) showPopup(_gTimeBombHelp.get());
    else closePopup(_gTimeBombHelp.get());
    // The help counts as seen when it is closed, not when it opens, so leaving the level with it
    // still on screen brings it back next time.
    if (status == 0) StaticVariables::_iTimeBombHelp(1);
}

void UIcontrol::Show_BarrelHelp(int status) {
    if (status == 1) showPopup(_gBarrelHelp.get());
    else if (status == 0) closePopup(_gBarrelHelp.get());
}

void UIcontrol::Closetutorialsetnow() { gw::SetActive(Tutorialset, false); }

// The slider sets the aim sensitivity the camera rig turns by.
void UIcontrol::CheckSlidervalue() {
    const gw::Slider* slider = _slidervalue.get();
    if (!slider) return;
    gw::Log::infof("Sensitivityvalue{}", slider->value());
    // Rounds to the nearest whole step instead of cutting off: 49.6 is stored as 50.
    StaticVariables::_iAimSensitivity(int(std::lround(slider->value())));
}

// A value other than 1 or 3 opens the pop-up with the text it already has.
void UIcontrol::Call_Help(int Lvl) {
    showPopup(_gHelpPopup.get());
    gw::Text* text = Text_Help.get();
    if (!text) return;
    if (Lvl == 3) text->text = "Caution!! \n Dangerous and powerful zombies ahead";
    else if (Lvl == 1) text->text = "Be alert! \n More unending hordes of zombies ahead";
}

// Closing this pop-up is also what activates the current wave, so hiding the object directly would
// leave out that call.
void UIcontrol::Close_Help() {
    closePopup(_gHelpPopup.get());
    if (GameManager* gm = GameManager::_instance.get())
        if (LevelInfo* level = gm->scr_levelInfo.get()) level->ActivateCurrentWave();
}

void UIcontrol::Call_HeadshotEffect() {
    if (gw::GameObject* banner = _gHeadshotEffect.get()) banner->SetActive(true);
    Invoke("DisableHead", 1.f);
}

void UIcontrol::DisableHead() {
    if (gw::GameObject* banner = _gHeadshotEffect.get()) banner->SetActive(false);
}

void UIcontrol::CheckHealth() {
    Playercontrol* p = player();
    // A health of 100 fills the bar, so the 50 given by a revive shows as half.
    if (gw::Image* bar = Healthvalue.get(); bar && p) bar->fillAmount(p->Health / 100.f);
    // The flash hides itself.
    if (gw::Image* flash = Hiteffect.get()) flash->gameObject()->SetActive(true);
}

void UIcontrol::Showavailablegrenadesnow() { setText(Avalialbegrenadestext, std::to_string(StaticVariables::_iGrenadeCount())); }

void UIcontrol::ShowAvailableTimeBomb() { setText(Text_TimeBomb, std::to_string(StaticVariables::_iTimeBombCount())); }

// The order of Othersoundclips matters to the callers here: 0 and 1 are zoom off and on, 2 is the
// level won, 3 the level lost and 4 the revive offer. An index outside the list is logged and
// leaves the source untouched.
void UIcontrol::Playothersoundsource(int indexvalue) {
    gw::AudioSource* source = Othersoundsource.get();
    if (!source) return;
    if (indexvalue < 0 || size_t(indexvalue) >= Othersoundclips.size()) {
        gw::Log::errorf("No interface sound {} among {}", indexvalue, Othersoundclips.size());
        return;
    }
    source->clip = Othersoundclips[size_t(indexvalue)];
    source->Play();
}

void UIcontrol::stopAmbience() {
    if (gw::AudioSource* ambience = Ambiencesource.get()) ambience->Stop();
}

void UIcontrol::Shootnow() {
    Enableshoot = true;
    if (Playercontrol* p = player()) p->IsFireing = true;
}

void UIcontrol::Stopshootnow() {
    Enableshoot = false;
    if (Playercontrol* p = player()) p->IsFireing = false;
}

void UIcontrol::ReloadNow() {
    if (Playercontrol* p = player()) p->Reloadnow();
}

void UIcontrol::LateUpdate() { showReload(); }

void UIcontrol::showReload() {
    const Playercontrol* p = player();
    const bool reloading = p && p->IsReloading;
    if (gw::Image* fill = Reloadfill.get()) {
        fill->gameObject()->SetActive(reloading);
        if (reloading) fill->fillAmount(p->reloadProgress());
    }
    // reloadShown_ holds the state the counter last showed, so its text is written only when a
    // reload starts or ends, while the fill above follows every frame. After the reload, a
    // magazine of 30 with 12 fired reads 18.
    if (reloading == reloadShown_) return;
    reloadShown_ = reloading;
    // The counter says so for as long as it lasts, then shows what the gun holds.
    if (reloading) setText(_MegazineSize, "RELOADING");
    else if (const WeaponManger* gun = p ? p->activeWeapon() : nullptr)
        setText(_MegazineSize, std::to_string(std::max(0, gun->MagazineSize - gun->FiredBullets)));
}

void UIcontrol::CheckZoomstatus() {
    // The sound follows the player's own zoom, so a throw or a reload that drops
    // it can never leave this button out of step; the crosshair is the player's.
    Playercontrol* p = player();
    // Read before the player gets the click, because the old state picks the sound. Without a
    // player, Enablezoom keeps the state instead.
    const bool wasOn = p ? p->zoomWanted() : Enablezoom;
    Playothersoundsource(wasOn ? 0 : 1);
    if (p) p->Zoombuttonclicked();
    else Enablezoom = !wasOn;
}

namespace {

// The crouch and prone buttons: each has its own toggle, blind to the other
// stance buttons, so crouch, prone, crouch ends standing.
void stanceToggle(bool& toggle, void (Playercontrol::*enter)()) {
    Playercontrol* p = player();
    if (!p) return;
    if (toggle) {
        toggle = false;
        p->Idlenow();
        return;
    }
    // Has to be stored before the new stance is entered, while Currentplayerstate still names the
    // one being left.
    p->Previousplayerstate = p->Currentplayerstate;
    (p->*enter)();
    toggle = true;
}

}  // namespace

void UIcontrol::CheckCrouchStatus() { stanceToggle(CheckCrouch, &Playercontrol::Crouchnow); }

void UIcontrol::CheckProneStatus() { stanceToggle(CheckProne, &Playercontrol::Pronenow); }

void UIcontrol::CheckIdlefun() {
    if (Playercontrol* p = player()) p->Idlenow();
}

void UIcontrol::CheckJumpfunc() {
    // Down on the ground the jump button first stands the player up.
    Playercontrol* p = player();
    // The press that stands the player up doesn't jump as well; jumping takes a second press.
    if (p && p->Currentplayerstate != Playercontrol::Playerstates::Normal) p->Idlenow();
    else CheckJump = true;
}

void UIcontrol::DisableJumpe() { CheckJump = false; }

// Unlike CheckTimeBombfunc, this method doesn't lower the stored count itself; it redraws whatever
// the store holds after the throw.
void UIcontrol::CheckGrenadefunc() {
    Playercontrol* p = player();
    if (StaticVariables::_iGrenadeCount() <= 0 || !p) return;
    p->Throwgrenade();
    Showavailablegrenadesnow();
}

void UIcontrol::CheckTimeBombfunc() {
    Playercontrol* p = player();
    const int left = StaticVariables::_iTimeBombCount();
    if (left <= 0 || !p) return;
    p->SetTimeBomb();
    // Writes the count read before SetTimeBomb, less one, so a change made to the count inside
    // that call would be overwritten.
    StaticVariables::_iTimeBombCount(left - 1);
    ShowAvailableTimeBomb();
}

// Runs before the pause and revive pages open, so that fire or a jump held at that moment doesn't
// carry on behind them. The buttons let go first, and the flag is tested afterwards to catch fire
// that is still on.
void UIcontrol::releaseHeldControls() {
    if (gw::GameObject* hud = Allcontrols.get())
        for (gw::Button* b : hud->GetComponentsInChildren<gw::Button>()) b->Release();
    // Whatever held them without a finger (a key, a caller) lets go too.
    if (Enableshoot) Stopshootnow();
    CheckJump = false;
}

void UIcontrol::Showpauseset() {
    releaseHeldControls();
    ShowObjective(0);
    click();
    event("Lvl_" + levelName() + "_PauseClick");
    FirebaseAnalytics_RV::_iStartFrom = 1;
    // This page stops time but leaves IsgamePaused alone; the desktop shortcuts go quiet because
    // they test the time scale too.
    gw::Time::timeScale(0);
    gw::SetActive(Pauseset, true);
}

void UIcontrol::Hidepauseset() {
    click();
    resume();
}

// The level-end paths call this directly, without the click of Hidepauseset, to set time running
// and close a pause page that may still be open.
void UIcontrol::resume() {
    gw::Time::timeScale(1);
    event("Lvl_" + levelName() + "_PauseResumeClick");
    FirebaseAnalytics_RV::_iStartFrom = 0;
    gw::SetActive(Pauseset, false);
}

void UIcontrol::OnPauseRetry() {
    click();
    event("Lvl_" + levelName() + "_PauseRetryClick");
    // The pause page set the time scale to 0, so it goes back to 1 before the scene is loaded
    // again.
    gw::Time::timeScale(1);
    if (gw::Scene* current = gw::SceneManager::GetActiveScene()) loadScene(current->name(), false);
}

void UIcontrol::OnPauseHome() {
    click();
    event(pauseHomeEvent(GameManager::selectedLevel()));
    gw::Time::timeScale(1);
    loadScene("0_Menu", false);
}

// Lets a single outcome through. The GameManager has to accept it first, and a refusal leaves the
// flag unset; after that, mb_LevelEndOpened turns away further calls, even in a scene without a
// GameManager.
bool UIcontrol::openLevelEnd(bool complete) {
    if (GameManager* gm = scene(); gm && !gm->Decide(complete ? GameManager::e_GameState::LC : GameManager::e_GameState::LF))
        return false;
    if (mb_LevelEndOpened) return false;
    mb_LevelEndOpened = true;
    return true;
}

void UIcontrol::ShowLevelComplete() {
    if (!openLevelEnd(true)) return;
    FirebaseAnalytics_RV::_iStartFrom = 0;
    // Switches the desktop shortcuts off right away, a quarter of a second before the page itself
    // appears.
    IsgamePaused = true;
    resume();
    Invoke("Show_LC", 0.25f);
    reportLevelEnd(AdManager::Actiontype::Lvl_Win);
}

void UIcontrol::showTitle(const gw::SpritePtr& picture) {
    if (gw::Image* title = Levelstatustitle.get(); title && picture) {
        title->sprite = picture;
        // Both outcomes share this one image, so its size is reset to that of the picture just put
        // in.
        title->SetNativeSize();
    }
}

void UIcontrol::showTotals() {
    setText(Totalkills, std::to_string(Noofenemieskilled));
    setText(Totalheadshots, std::to_string(Noofheadshots));
}

void UIcontrol::Show_LC() {
    playPageMusic(Sounds::e_PageType::LC);
    showTitle(Levelcompletespr);
    gw::SetActive(Btn_SkipLevel, false);
    gw::SetActive(Btn_DoubleRew, true);
    gw::SetActive(Allcontrols, false);
    gw::SetActive(Levelcompleteset, true);
    setText(Nextbuttontext, "NEXT");
    showTotals();
    const int level = GameManager::selectedLevel();
    // Must be set before levelReward is called, which adds it to the level's base. With 12 kills
    // and 3 headshots it is 50 * 12 + 100 * 3 = 900.
    _iCurrentLvlReward = 50 * Noofenemieskilled + 100 * Noofheadshots;
    const int reward = levelReward(level);
    setText(Totalreward, std::to_string(reward));
    // Only the first win of the highest unlocked level pays. The last level
    // opens nothing, so a flag of its own marks its first win as paid. The
    // unlock (or flag) and its reward are saved together: a crash between them
    // would lose the reward for good, as a replay never pays.
    const bool last = level >= StaticVariables::_iTotalLevels;
    // With 5 levels unlocked, winning level 5 opens level 6 and pays, while winning level 3 again
    // shows a reward but stores nothing. Level 20 pays while its flag is still 0.
    if (level >= StaticVariables::_iUnlockedlevels() && (!last || StaticVariables::_iLastLevelWon() == 0)) {
        // Groups the writes made while it is in scope, so the coins have to be added inside this
        // block.
        gw::Settings::Batch win;
        if (last) StaticVariables::_iLastLevelWon(1);
        else StaticVariables::_iUnlockedlevels(StaticVariables::_iUnlockedlevels() + 1);
        StaticVariables::AddCoins(reward);
    }
    Playothersoundsource(2);
    stopAmbience();
    // Comes after the payout, so the total on the page already includes it.
    CheckCash();
}

void UIcontrol::ShowLevelFail() {
    if (!openLevelEnd(false)) return;
    FirebaseAnalytics_RV::_iStartFrom = 0;
    IsgamePaused = true;
    Invoke("Show_LF", 0.25f);
    reportLevelEnd(AdManager::Actiontype::Lvl_Fail);
}

void UIcontrol::reportLevelEnd(AdTypes::Actiontype action) {
    if (AdManager* kit = AdManager::instance.get()) kit->RunActions(action, GameManager::selectedLevel());
}

void UIcontrol::Show_LF() {
    playPageMusic(Sounds::e_PageType::LF);
    resume();
    const int level = GameManager::selectedLevel();
    gw::SetActive(Btn_SkipLevel, false);
    gw::SetActive(Btn_DoubleRew, false);
    // A skip is offered only where it would open something: not for a level below the highest
    // unlocked one, nor for the last level.
    if (level >= StaticVariables::_iUnlockedlevels() && level < StaticVariables::_iTotalLevels) gw::SetActive(Btn_SkipLevel, true);
    showTitle(Levelfailspr);
    gw::SetActive(Allcontrols, false);
    gw::SetActive(Levelcompleteset, true);
    setText(Nextbuttontext, "RETRY");
    showTotals();
    // A lost level pays nothing, so the kills are listed but the reward stays at 0.
    setText(Totalreward, "0");
    Playothersoundsource(3);
    stopAmbience();
    CheckCash();
}

// Level 1 uses entry 0 of the list; a level outside the list has a base of 0 and still earns its
// kill reward. A base of 500 and a kill reward of 900 give 1400. The kill part is valid only after
// Show_LC has worked it out.
int UIcontrol::levelReward(int level) const {
    const int base = level >= 1 && size_t(level) <= LevelRewardvalues.size() ? LevelRewardvalues[size_t(level - 1)] : 0;
    return base + _iCurrentLvlReward;
}

void UIcontrol::CheckCash() { setText(Totalcoinstext, std::to_string(StaticVariables::_iTotalCoins())); }

void UIcontrol::OnLCNext() {
    click();
    gw::Time::timeScale(1);
    const gw::Text* caption = Nextbuttontext.get();
    // The caption doubles as the record of the outcome: Show_LC writes NEXT and Show_LF writes
    // RETRY. Changing the wording there without changing it here would send a winner back into the
    // same level.
    if (caption && caption->text == "NEXT") {
        StaticVariables::_bShowLS = true;
        loadScene("0_Menu", true);
    } else if (gw::Scene* current = gw::SceneManager::GetActiveScene()) {
        loadScene(current->name(), false);
    }
    leavingAd();
}

void UIcontrol::Gotohomenow() {
    click();
    StaticVariables::_bShowLS = false;
    loadScene("0_Menu", true);
    leavingAd();
}

void UIcontrol::leavingAd() {
    if (AD_Wrapper* ads = AD_Wrapper::instance.get()) {
        ads->HideMREC();
        ads->ShowInterstitial();
    }
}

// Calls the given method once the video reports a reward. Without an AdManager the request is
// dropped and nothing is paid.
void UIcontrol::askForVideo(void (UIcontrol::*paid)()) {
    AdManager* kit = AdManager::instance.get();
    if (!kit) return;
    // The page may be gone when the video ends (a load in between): then nothing is paid.
    kit->ShowRewardVideoWithCallback([self = gw::Ref<UIcontrol>(this), paid](bool rewarded) {
        if (UIcontrol* me = self.get(); me && rewarded) (me->*paid)();
    });
}

void UIcontrol::Call_2XRew() {
    click();
    event("RewardVideo_" + levelName() + "_LC_2X_Call");
    askForVideo(&UIcontrol::doubleRewardPaid);
}

void UIcontrol::doubleRewardPaid() {
    event("RewardVideo_" + levelName() + "_LC_2X_Finish");
    // Pays the sum shown on the page, relying on the kill reward that Show_LC left behind. It
    // doesn't depend on a first win, so on a replay it is the only payment.
    StaticVariables::AddCoins(levelReward(GameManager::selectedLevel()));
    CheckCash();
    AdManager::ShowToast("Coins Added Successfully!");
}

void UIcontrol::Call_SkipLevel() {
    click();
    askForVideo(&UIcontrol::skipLevelPaid);
}

void UIcontrol::skipLevelPaid() {
    const int level = GameManager::selectedLevel();
    {
        gw::Settings::Batch skip;
        if (level >= StaticVariables::_iUnlockedlevels() && level < StaticVariables::_iTotalLevels)
            StaticVariables::_iUnlockedlevels(StaticVariables::_iUnlockedlevels() + 1);
        // Reads the unlocked count after the increase above, so the skipped level's successor
        // becomes the selected one: with 5 unlocked, skipping level 5 stores 6 for both.
        StaticVariables::_iSelectedLevel(StaticVariables::_iUnlockedlevels());
    }
    // The scene load below lets go of what the level held; nothing else needs releasing.
    loadScene("0_Menu", false);
    AdManager::ShowToast("Level Skipped!!");
}

void UIcontrol::ShowResuemPage() {
    // A decided level offers no revive.
    if (GameManager::LevelDecided()) return;
    // Has to come while the controls are still in use, as the player can no longer let go of a
    // button once the page covers it.
    releaseHeldControls();
    setState(GameManager::e_GameState::Revive);
    IsgamePaused = true;
    timervalue = kReviveSeconds;
    gw::SetActive(Resumepageset, true);
    // Starts the countdown in FixedUpdate, so timervalue has to be filled before this.
    Isresumepageopened = true;
    Playothersoundsource(4);
}

void UIcontrol::HideResumepage() {
    gw::SetActive(Resumepageset, false);
    Isresumepageopened = false;
}

void UIcontrol::FixedUpdate() {
    if (!Isresumepageopened) return;
    // Won while the offer was open (a grenade in flight): the win holds.
    if (GameManager::LevelDecided()) {
        HideResumepage();
        return;
    }
    timervalue -= gw::Time::fixedDeltaTime();
    // The ring shows the share of the offer that is left: 2.5 of 5 seconds fill half of it.
    if (gw::Image* ring = Resumefillimg.get()) ring->fillAmount(timervalue / kReviveSeconds);
    if (timervalue <= 0) {
        timervalue = kReviveSeconds;
        // Hiding the page clears Isresumepageopened, which ends the countdown; otherwise it would
        // start over and fail the level again.
        HideResumepage();
        ShowLevelFail();
    }
}

void UIcontrol::Watchvideobuttonclicked() {
    event("RewardVideo_Lvl_" + levelName() + "_WatchtoContinue_Call");
    askForVideo(&UIcontrol::continuePaid);
}

void UIcontrol::continuePaid() {
    event("RewardVideo_Lvl_" + levelName() + "_WatchtoContinue_Finish");
    Resumegame();
}

void UIcontrol::Resumegame() {
    // The video can end after the outcome has been settled, and a decided level must not go back
    // to GamePlay.
    if (GameManager::LevelDecided()) return;
    HideResumepage();
    setState(GameManager::e_GameState::GamePlay);
    IsgamePaused = false;
    // With level time left, the player gets up with 50 health. With none left, only the time is
    // refilled, to 60, and the player's health and Isdead stay as they are.
    if (LevelTimervalue > 0) {
        if (Playercontrol* p = Playercontrol::Obj.get()) {
            p->Health = 50;
            p->Isdead = false;
        }
    } else {
        LevelTimervalue = 60;
    }
    CheckHealth();
    if (AD_Wrapper* ads = AD_Wrapper::instance.get()) ads->ShowInterstitial();
}
