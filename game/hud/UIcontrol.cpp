#include "game/hud/UIcontrol.h"

#include "engine/tween/Tween.h"
#include "engine/ui/Text.h"
#include "game/core/GameManager.h"
#include "game/core/LevelInfo.h"
#include "game/core/StaticVariables.h"

void UIcontrol::Awake() {
    Obj = this;
    Noofenemieskilled = 0;
    Noofheadshots = 0;
    Enableshoot = Enablezoom = CheckCrouch = CheckProne = false;
    IsgamePaused = false;
}

void UIcontrol::Start() {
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
