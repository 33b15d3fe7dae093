#pragma once

#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Core.h"
#include "engine/graphics/Sprite.h"
#include "game/promo/AdTypes.h"

namespace gw {
class AudioSource;
class Image;
class Slider;
class Text;
}  // namespace gw

// The gameplay scene's interface controller. Its heads-up side: the buttons
// that drive the player, the counters and bars, the objective banner that
// starts the level, help pop-ups and hints, and the interface sounds. Its
// page side: pause, the level-end page that pays the reward and unlocks the
// next level, and the revive offer after a death.
class UIcontrol : public gw::Behaviour {
    GW_COMPONENT(UIcontrol, gw::Behaviour)
public:
    static inline gw::Ref<UIcontrol> Obj;
    static inline bool Enableshoot = false;
    static inline bool Enablezoom = false;
    static inline bool CheckCrouch = false;
    static inline bool CheckProne = false;
    static inline bool CheckJump = false;
    static inline int Noofenemieskilled = 0;
    static inline int Noofheadshots = 0;
    static inline bool IsgamePaused = false;

    gw::Ref<gw::GameObject> _gObjective;
    gw::Ref<gw::Text> Text_Objective;
    std::vector<std::string> str_Objectives;
    gw::Ref<gw::GameObject> _gHelpPopup;
    gw::Ref<gw::Text> Text_Help;
    gw::Ref<gw::GameObject> Tutorialset;
    gw::Ref<gw::GameObject> _gHeadshotEffect;
    gw::Ref<gw::Image> Healthvalue;
    gw::Ref<gw::Image> Hiteffect;
    gw::Ref<gw::Image> Crosshair;
    gw::Ref<gw::Image> Sniperscope;
    std::vector<gw::SpritePtr> Allsniperscopes;
    gw::Ref<gw::AudioSource> Ambiencesource;
    gw::Ref<gw::AudioSource> Othersoundsource;
    // Zoom out, zoom in, level complete, level fail, revive offer.
    std::vector<gw::AudioClipPtr> Othersoundclips;
    gw::Ref<gw::GameObject> Chopperalertmessageobj;
    gw::Ref<gw::GameObject> Zoombutton;
    gw::Ref<gw::Text> _MegazineSize;
    // Fills behind the magazine counter while a reload runs.
    gw::Ref<gw::Image> Reloadfill;
    gw::Ref<gw::Text> Avalialbegrenadestext;
    gw::Ref<gw::Text> Text_TimeBomb;
    gw::Ref<gw::GameObject> _gBtn_TimeBomb;
    gw::Ref<gw::Text> Text_Sound;
    gw::Ref<gw::GameObject> _gBarrelHelp;
    gw::Ref<gw::GameObject> _gTimeBombHelp;
    gw::Ref<gw::Slider> _slidervalue;
    // Where damage numbers and score texts go: under the controls, the pop-ups and the pages.
    gw::Ref<gw::GameObject> WorldEffects;

    // Pages.
    gw::Ref<gw::GameObject> Allcontrols;
    gw::Ref<gw::GameObject> Levelcompleteset;
    gw::Ref<gw::GameObject> Pauseset;
    gw::Ref<gw::GameObject> Resumepageset;
    gw::Ref<gw::GameObject> Loadingset;
    gw::Ref<gw::Text> Totalkills;
    gw::Ref<gw::Text> Totalheadshots;
    gw::Ref<gw::Text> Totalreward;
    gw::Ref<gw::Text> Totalcoinstext;
    gw::Ref<gw::Text> Nextbuttontext;
    gw::Ref<gw::Text> Resumetypetext;
    std::vector<int> LevelRewardvalues;
    gw::Ref<gw::Image> Levelstatustitle;
    gw::SpritePtr Levelcompletespr;
    gw::SpritePtr Levelfailspr;
    gw::Ref<gw::Image> Resumefillimg;
    bool Isresumepageopened = false;
    gw::Ref<gw::GameObject> Btn_DoubleRew;
    gw::Ref<gw::GameObject> Btn_SkipLevel;
    float LevelTimervalue = 60;
    std::vector<int> AllLevelTimervalues;
    float timervalue = 5;
    int _iCurrentLvlReward = 0;

    void Awake() override;
    void Start() override;
    void LateUpdate() override;

    void ShowObjective(int status);
    void DisableObjective();
    void ShowLevelHints();
    void Call_Help(int Lvl);
    void Close_Help();

    void Call_HeadshotEffect();
    void DisableHead();
    void CheckHealth();
    void Showavailablegrenadesnow();
    void ShowAvailableTimeBomb();
    void Playothersoundsource(int indexvalue);
    void checkForSoundButtons();

    // The heads-up buttons.
    void Shootnow();
    void Stopshootnow();
    void ReloadNow();
    void CheckZoomstatus();
    void CheckCrouchStatus();
    void CheckProneStatus();
    void CheckIdlefun();
    void CheckJumpfunc();
    void DisableJumpe();
    void CheckGrenadefunc();
    void CheckTimeBombfunc();
    void OnSoundClick();
    void Show_TimeBombHelp(int status);
    void Show_BarrelHelp(int status);
    void Closetutorialsetnow();
    void CheckSlidervalue();

    void FixedUpdate() override;
    void Showpauseset();
    void Hidepauseset();
    void OnPauseRetry();
    void OnPauseHome();
    void ShowLevelComplete();
    void Show_LC();
    void ShowLevelFail();
    void Show_LF();
    void OnLCNext();
    void Gotohomenow();
    void Call_2XRew();
    void Call_SkipLevel();
    void ShowResuemPage();
    void HideResumepage();
    void Watchvideobuttonclicked();
    void Resumegame();
    void CheckCash();

    // The pause page's home button; the other pause buttons have names of their own.
    static std::string pauseHomeEvent(int level) { return "Lvl_" + std::to_string(level) + "_PauseHomeClick"; }

    static void Operations(gw::OperationList<UIcontrol>& ops) {
        ops("ShowObjective", &UIcontrol::ShowObjective)("DisableObjective", &UIcontrol::DisableObjective)(
            "ShowLevelHints", &UIcontrol::ShowLevelHints)("Call_Help", &UIcontrol::Call_Help)("Close_Help", &UIcontrol::Close_Help)(
            "Call_HeadshotEffect", &UIcontrol::Call_HeadshotEffect)("DisableHead", &UIcontrol::DisableHead)(
            "CheckHealth", &UIcontrol::CheckHealth)("Showavailablegrenadesnow", &UIcontrol::Showavailablegrenadesnow)(
            "ShowAvailableTimeBomb", &UIcontrol::ShowAvailableTimeBomb)("Playothersoundsource", &UIcontrol::Playothersoundsource)(
            "checkForSoundButtons", &UIcontrol::checkForSoundButtons)("Shootnow", &UIcontrol::Shootnow)(
            "Stopshootnow", &UIcontrol::Stopshootnow)("ReloadNow", &UIcontrol::ReloadNow)(
            "CheckZoomstatus", &UIcontrol::CheckZoomstatus)("CheckCrouchStatus", &UIcontrol::CheckCrouchStatus)(
            "CheckProneStatus", &UIcontrol::CheckProneStatus)("CheckIdlefun", &UIcontrol::CheckIdlefun)(
            "CheckJumpfunc", &UIcontrol::CheckJumpfunc)("DisableJumpe", &UIcontrol::DisableJumpe)(
            "CheckGrenadefunc", &UIcontrol::CheckGrenadefunc)("CheckTimeBombfunc", &UIcontrol::CheckTimeBombfunc)(
            "OnSoundClick", &UIcontrol::OnSoundClick)("Show_TimeBombHelp", &UIcontrol::Show_TimeBombHelp)(
            "Show_BarrelHelp", &UIcontrol::Show_BarrelHelp)("Closetutorialsetnow", &UIcontrol::Closetutorialsetnow)(
            "CheckSlidervalue", &UIcontrol::CheckSlidervalue)("Showpauseset", &UIcontrol::Showpauseset)(
            "Hidepauseset", &UIcontrol::Hidepauseset)("OnPauseRetry", &UIcontrol::OnPauseRetry)(
            "OnPauseHome", &UIcontrol::OnPauseHome)("ShowLevelComplete", &UIcontrol::ShowLevelComplete)(
            "Show_LC", &UIcontrol::Show_LC)("ShowLevelFail", &UIcontrol::ShowLevelFail)("Show_LF", &UIcontrol::Show_LF)(
            "OnLCNext", &UIcontrol::OnLCNext)("Gotohomenow", &UIcontrol::Gotohomenow)("Call_2XRew", &UIcontrol::Call_2XRew)(
            "Call_SkipLevel", &UIcontrol::Call_SkipLevel)("ShowResuemPage", &UIcontrol::ShowResuemPage)(
            "HideResumepage", &UIcontrol::HideResumepage)("Watchvideobuttonclicked", &UIcontrol::Watchvideobuttonclicked)(
            "Resumegame", &UIcontrol::Resumegame)("CheckCash", &UIcontrol::CheckCash);
    }

private:
    void setText(const gw::Ref<gw::Text>& t, const std::string& value) const;
    void event(const std::string& name) const;
    void loadScene(const std::string& name, bool background);
    void showTitle(const gw::SpritePtr& picture);
    void showTotals();
    void stopAmbience();
    // What the resume button does but its click: the level-end pages run it too.
    void resume();
    // The reward shown on the level-complete page: the level's base plus the last performance part.
    int levelReward(int level) const;
    // Rewarded videos through the promotion kit; `paid` runs only for a video watched to its reward.
    void askForVideo(void (UIcontrol::*paid)());
    // Leaving a level page: its medium rectangle goes and an interstitial is asked for.
    void leavingAd();
    void doubleRewardPaid();
    void skipLevelPaid();
    void continuePaid();
    void reportLevelEnd(AdTypes::Actiontype action);
    // The level-end page opens once, and only for the outcome decided first.
    bool openLevelEnd(bool complete);
    bool mb_LevelEndOpened = false;
    void showReload();
    // Every held control lets go, and what it set is cleared.
    void releaseHeldControls();
    bool reloadShown_ = false;
    // Pop-ups and hints show one at a time; the rest wait here in order.
    void showPopup(gw::GameObject* popup);
    void closePopup(gw::GameObject* popup);
    gw::Ref<gw::GameObject> popupShown_;
    std::vector<gw::Ref<gw::GameObject>> popupQueue_;
};
