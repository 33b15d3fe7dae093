#include "game/hud/UIcontrol.h"

#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ads/FirebaseAnalytics_RV.h"
#include "game/ads/FirebaseController.h"
#include "game/core/GameManager.h"
#include "game/core/LevelInfo.h"
#include "game/core/SoundManager.h"
#include "game/core/StaticVariables.h"
#include "game/player/Playercontrol.h"

void UIcontrol::Awake() {
    Obj = this;
    Noofenemieskilled = 0;
    Noofheadshots = 0;
    Enableshoot = Enablezoom = CheckCrouch = CheckProne = false;
    IsgamePaused = false;
}

namespace {

// The revive offer lasts this many seconds of game time.
constexpr float kReviveSeconds = 5.f;

GameManager* scene() { return GameManager::_instance.get(); }

void setState(GameManager::e_GameState s) {
    if (GameManager* gm = scene()) gm->m_GameState = s;
}

std::string levelName() { return std::to_string(StaticVariables::_iSelectedLevel()); }

}  // namespace

void UIcontrol::setText(const gw::Ref<gw::Text>& t, const std::string& value) const {
    if (gw::Text* text = t.get()) text->text = value;
}

void UIcontrol::event(const std::string& name) const {
    if (FirebaseController* sink = FirebaseController::Instance.get()) sink->LogFirebaseEvent(name, "", "");
}

void UIcontrol::loadScene(const std::string& name, bool background) {
    setActive(Loadingset, true);
    if (background) gw::SceneManager::LoadSceneAsync(name);
    else gw::SceneManager::LoadScene(name);
}

void UIcontrol::Start() {
    if (AllLevelTimervalues.size() > 2) LevelTimervalue = float(AllLevelTimervalues[2]);
    // The stored sound switch becomes the listener volume for the whole level.
    gw::Log::info("------ CheckForSoundButtons=" + std::to_string(StaticVariables::_iSoundStatus()));
    SoundManager::ApplySoundStatus();
    if (gw::GameObject* t = Tutorialset.get()) t->SetActive(false);
    ShowObjective(1);
    Invoke("DisableObjective", 2.f);
}

void UIcontrol::ShowObjective(int status) {
    if (gw::GameObject* banner = _gObjective.get())
        gw::Tween::ScaleTo(banner, gw::Tween::Hash("x", status ? 1.f : 0.f, "time", 0.5f, "easetype",
                                                   status ? "spring" : "easeInBack"));
    const int level = GameManager::selectedLevel();
    if (gw::Text* text = Text_Objective.get(); text && size_t(level) <= str_Objectives.size())
        text->text = str_Objectives[size_t(level - 1)];
}

void UIcontrol::DisableObjective() {
    ShowObjective(0);
    if (GameManager* gm = GameManager::_instance.get()) gm->SetInitialProperties();
}

void UIcontrol::Call_Help(int Lvl) {
    if (gw::GameObject* popup = _gHelpPopup.get()) popup->SetActive(true);
    gw::Text* text = Text_Help.get();
    if (!text) return;
    if (Lvl == 3) text->text = "Caution!! \n Dangerous and powerful zombies ahead";
    else if (Lvl == 1) text->text = "Be alert! \n More unending hordes of zombies ahead";
}

void UIcontrol::Close_Help() {
    if (gw::GameObject* popup = _gHelpPopup.get()) popup->SetActive(false);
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
    Playercontrol* p = Playercontrol::Obj.get();
    if (gw::Image* bar = Healthvalue.get(); bar && p) bar->fillAmount(p->Health / 100.f);
}

void UIcontrol::Showavailablegrenadesnow() { setText(Avalialbegrenadestext, std::to_string(StaticVariables::_iGrenadeCount())); }

void UIcontrol::Showpauseset() {
    ShowObjective(0);
    event("Lvl_" + levelName() + "_PauseClick");
    FirebaseAnalytics_RV::_iStartFrom = 1;
    gw::Time::timeScale(0);
    setActive(Pauseset, true);
}

void UIcontrol::Hidepauseset() {
    gw::Time::timeScale(1);
    event("Lvl_" + levelName() + "_PauseResumeClick");
    FirebaseAnalytics_RV::_iStartFrom = 0;
    setActive(Pauseset, false);
}

void UIcontrol::OnPauseRetry() {
    event("Lvl_" + levelName() + "_PauseRetryClick");
    gw::Time::timeScale(1);
    if (gw::Scene* current = gw::SceneManager::GetActiveScene()) loadScene(current->name(), false);
}

void UIcontrol::OnPauseHome() {
    event(pauseHomeEvent(StaticVariables::_iSelectedLevel()));
    gw::Time::timeScale(1);
    loadScene("0_Menu", false);
}

void UIcontrol::ShowLevelComplete() {
    FirebaseAnalytics_RV::_iStartFrom = 0;
    IsgamePaused = true;
    Hidepauseset();
    Invoke("Show_LC", 0.25f);
}

void UIcontrol::showTitle(const gw::SpritePtr& picture) {
    if (gw::Image* title = Levelstatustitle.get(); title && picture) {
        title->sprite = picture;
        title->SetNativeSize();
    }
}

void UIcontrol::showTotals() {
    setText(Totalkills, std::to_string(Noofenemieskilled));
    setText(Totalheadshots, std::to_string(Noofheadshots));
}

void UIcontrol::Show_LC() {
    showTitle(Levelcompletespr);
    setActive(Btn_SkipLevel, false);
    setActive(Btn_DoubleRew, true);
    setActive(Allcontrols, false);
    setActive(Levelcompleteset, true);
    setText(Nextbuttontext, "NEXT");
    showTotals();
    const int level = StaticVariables::_iSelectedLevel();
    _iCurrentLvlReward = 50 * Noofenemieskilled + 100 * Noofheadshots;
    const int base = level >= 1 && size_t(level) <= LevelRewardvalues.size() ? LevelRewardvalues[size_t(level - 1)] : 0;
    const int reward = base + _iCurrentLvlReward;
    setText(Totalreward, std::to_string(reward));
    // Only the first win of the highest unlocked level pays, and never the last level.
    if (level >= StaticVariables::_iUnlockedlevels() && level < StaticVariables::_iTotalLevels) {
        StaticVariables::_iUnlockedlevels(StaticVariables::_iUnlockedlevels() + 1);
        StaticVariables::_iTotalCoins(StaticVariables::_iTotalCoins() + reward);
    }
    CheckCash();
}

void UIcontrol::ShowLevelFail() {
    setState(GameManager::e_GameState::LF);
    FirebaseAnalytics_RV::_iStartFrom = 0;
    IsgamePaused = true;
    Invoke("Show_LF", 0.25f);
}

void UIcontrol::Show_LF() {
    Hidepauseset();
    const int level = StaticVariables::_iSelectedLevel();
    setActive(Btn_SkipLevel, false);
    setActive(Btn_DoubleRew, false);
    if (level >= StaticVariables::_iUnlockedlevels() && level < StaticVariables::_iTotalLevels) setActive(Btn_SkipLevel, true);
    showTitle(Levelfailspr);
    setActive(Allcontrols, false);
    setActive(Levelcompleteset, true);
    setText(Nextbuttontext, "RETRY");
    showTotals();
    setText(Totalreward, "0");
    CheckCash();
}

void UIcontrol::CheckCash() { setText(Totalcoinstext, std::to_string(StaticVariables::_iTotalCoins())); }

void UIcontrol::OnLCNext() {
    gw::Time::timeScale(1);
    const gw::Text* caption = Nextbuttontext.get();
    if (caption && caption->text == "NEXT") {
        StaticVariables::_bShowLS = true;
        loadScene("0_Menu", true);
    } else if (gw::Scene* current = gw::SceneManager::GetActiveScene()) {
        loadScene(current->name(), false);
    }
}

void UIcontrol::Gotohomenow() {
    StaticVariables::_bShowLS = false;
    loadScene("0_Menu", true);
}

void UIcontrol::Call_2XRew() {
    // The reward video comes from the promotion kit; without it there is no video and no reward.
    event("RewardVideo_" + levelName() + "_LC_2X_Call");
}

void UIcontrol::Call_SkipLevel() {
    // Skipping costs a reward video from the promotion kit; without the kit there is none to watch.
}

void UIcontrol::ShowResuemPage() {
    setState(GameManager::e_GameState::Revive);
    IsgamePaused = true;
    timervalue = kReviveSeconds;
    setActive(Resumepageset, true);
    Isresumepageopened = true;
}

void UIcontrol::HideResumepage() {
    setActive(Resumepageset, false);
    Isresumepageopened = false;
}

void UIcontrol::FixedUpdate() {
    if (!Isresumepageopened) return;
    timervalue -= gw::Time::fixedDeltaTime();
    if (gw::Image* ring = Resumefillimg.get()) ring->fillAmount(timervalue / kReviveSeconds);
    if (timervalue <= 0) {
        timervalue = kReviveSeconds;
        HideResumepage();
        ShowLevelFail();
    }
}

void UIcontrol::Watchvideobuttonclicked() { event("RewardVideo_Lvl_" + levelName() + "_WatchtoContinue_Call"); }

void UIcontrol::Resumegame() {
    HideResumepage();
    setState(GameManager::e_GameState::GamePlay);
    IsgamePaused = false;
    if (LevelTimervalue > 0) {
        if (Playercontrol* p = Playercontrol::Obj.get()) {
            p->Health = 50;
            p->Isdead = false;
        }
    } else {
        LevelTimervalue = 60;
    }
    CheckHealth();
}
