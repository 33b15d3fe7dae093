#pragma once

#include <string>
#include <vector>

#include "engine/core/Core.h"

namespace gw {
class Slider;
}

// The menu scene's page controller: the main and settings pages, the sound
// switch, and the level-selection and upgrade pages on behalf of their own
// controllers, so those never reach each other's pages.
class MenuHandler : public gw::Behaviour {
    GW_COMPONENT(MenuHandler, gw::Behaviour)
public:
    static inline gw::Ref<MenuHandler> _instance;
    // Shown on arriving at the menu while the settings store cannot write.
    static constexpr const char* kUnsavedToast = "Progress cannot be saved right now";

    // 0: the main page, 1: the settings page; each carries a PageAnimHandler.
    std::vector<gw::Ref<gw::GameObject>> mg_UIObjs;
    gw::Ref<gw::GameObject> mg_LvlSel;
    gw::Ref<gw::GameObject> Text_SoundOn;
    gw::Ref<gw::GameObject> Text_SoundOff;
    // 0: the gun page, 1: the character page.
    std::vector<gw::Ref<gw::GameObject>> mg_Upgrade;
    // The settings page's own sound labels and aim slider, kept in step with
    // the main page's switch and the gameplay pause slider.
    gw::Ref<gw::GameObject> Text_SettingsSoundOn;
    gw::Ref<gw::GameObject> Text_SettingsSoundOff;
    gw::Ref<gw::Slider> _sensitivitySlider;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void OnBtnClick(std::string _str);
    void Call_LvlSel(bool _isactive);
    void Call_Upgrade(int _val, bool _status);
    gw::Routine Enable_UIObj(int ID);
    void checkForSoundButtonsVisibility();
    void checkForSoundButtons();
    // The settings slider moved: store the aim sensitivity the levels use.
    void SetAimSensitivity();

    static void Operations(gw::OperationList<MenuHandler>& ops) {
        ops("OnBtnClick", &MenuHandler::OnBtnClick)("Call_LvlSel", &MenuHandler::Call_LvlSel)(
            "checkForSoundButtons", &MenuHandler::checkForSoundButtons)("SetAimSensitivity", &MenuHandler::SetAimSensitivity);
    }

private:
    void showSoundLabels(bool on);
    void showSettings();
};
