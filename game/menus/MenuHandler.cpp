/*
 * Switches the menu's pages and keeps the sound labels and aim slider in line with the stored
 * settings. Start picks the first page from _bShowLS; after that OnBtnClick routes buttons by
 * name. Main and settings swap through the Enable_UIObj routine, while Call_LvlSel and
 * Call_Upgrade switch their pages at once. Other controllers reach this one through _instance,
 * which is set in Awake and cleared in OnDestroy.
 */
#include "game/menus/MenuHandler.h"

#include <cmath>

#include "engine/storage/Settings.h"
#include "engine/ui/Slider.h"
#include "game/ads/FirebaseController.h"
#include "game/core/SoundManager.h"
#include "game/core/StaticVariables.h"
#include "game/menus/LevelSelectionHandler.h"
#include "game/menus/UpgradeManager.h"
#include "game/promo/AdManager.h"
#include "game/uianim/PageAnimHandler.h"

namespace {

constexpr float kSoundToggleDelay = 0.1f;
constexpr float kPageSwapDelay = 0.1f;

PageAnimHandler* pageAnim(const gw::Ref<gw::GameObject>& page) {
    gw::GameObject* go = page.get();
    return go ? go->GetComponent<PageAnimHandler>() : nullptr;
}

// An index outside the list is logged and gives null; an unset entry gives null without a log.
gw::GameObject* entry(const std::vector<gw::Ref<gw::GameObject>>& list, int index) {
    if (index < 0 || size_t(index) >= list.size()) {
        gw::Log::errorf("Menu page {} is not configured ({} pages)", index, list.size());
        return nullptr;
    }
    return list[size_t(index)].get();
}

}  // namespace

void MenuHandler::Awake() { _instance = this; }

void MenuHandler::OnDestroy() {
    if (_instance.get() == this) _instance = {};
}

void MenuHandler::Start() {
    SoundManager::ApplySoundStatus();
    if (Sounds* s = SoundManager::sounds()) s->PlayBG(Sounds::e_PageType::Menu, true);
    checkForSoundButtonsVisibility();
    showSettings();
    if (StaticVariables::_bShowLS) Call_LvlSel(true);
    else StartCoroutine(Enable_UIObj(0));
    // The run's progress is kept in memory while the store cannot write; the player
    // should know before closing the game.
    if (gw::Settings::degraded()) AdManager::ShowToast(kUnsavedToast);
}

void MenuHandler::OnBtnClick(std::string _str) {
    SoundManager::Click();
    if (_str == "Btn_Play") {
        FirebaseController::LogEvent("MenuPage_Play");
        if (AdManager* kit = AdManager::instance.get()) kit->RunActions(AdManager::Actiontype::Menu_Play, 1, 0);
        Call_LvlSel(true);
    } else if (_str == "Btn_Settings") {
        showSettings();
        StartCoroutine(Enable_UIObj(1));
    } else if (_str == "Btn_SetBack") {
        StartCoroutine(Enable_UIObj(0));
    } else if (_str == "Btn_LSBack") {
        // The routine begins by waiting a frame, so Call_LvlSel(false) has hidden both the
        // selection and main pages before the routine brings the main page back.
        StartCoroutine(Enable_UIObj(0));
        Call_LvlSel(false);
    } else if (_str == "Btn_Sound") {
        Invoke("checkForSoundButtons", kSoundToggleDelay);
    } else if (_str == "Btn_Privacy") {
        if (AdManager* kit = AdManager::instance.get()) kit->PrivayPolicyClick();
    } else if (_str == "Btn_MG") {
        if (AdManager* kit = AdManager::instance.get()) kit->ShowMoreGames();
    }
}

void MenuHandler::Call_LvlSel(bool _isactive) {
    // The main page is hidden on closing too, so a caller that passes false must open whatever
    // comes next.
    if (gw::GameObject* main = entry(mg_UIObjs, 0)) main->SetActive(false);
    gw::SetActive(mg_LvlSel, _isactive);
    if (!_isactive) return;
    // Looked up after the page is activated, because LevelSelectionHandler sets its _instance in
    // OnEnable and clears it in OnDisable.
    if (LevelSelectionHandler* levels = LevelSelectionHandler::_instance.get()) levels->Set_ScrollOnPosition();
}

void MenuHandler::Call_Upgrade(int _val, bool _status) {
    gw::GameObject* page = entry(mg_Upgrade, _val);
    if (page) page->SetActive(_status);
    UpgradeManager* upgrades = UpgradeManager::_instance.get();
    if (upgrades) gw::SetActive(upgrades->_gOfcEnvi, _status);
    if (_status) {
        if (PageAnimHandler* anim = page ? page->GetComponent<PageAnimHandler>() : nullptr) anim->Call_TweenIn();
    } else if (upgrades) {
        // Closing either upgrade page hides every gun and character model, whichever page _val
        // names.
        for (const auto& gun : upgrades->mg_Guns) gw::SetActive(gun, false);
        for (const auto& character : upgrades->mg_Characters) gw::SetActive(character, false);
    }
}

// Hides all the pages in mg_UIObjs, waits kPageSwapDelay, then shows page ID and plays its entry
// animation. An ID outside the list is logged and leaves them all hidden.
gw::Routine MenuHandler::Enable_UIObj(int ID) {
    co_await gw::NextFrame{};
    for (const auto& page : mg_UIObjs) {
        if (PageAnimHandler* anim = pageAnim(page)) anim->Call_TweenOut();
        gw::SetActive(page, false);
    }
    co_await gw::WaitForSeconds{kPageSwapDelay};
    if (gw::GameObject* page = entry(mg_UIObjs, ID)) {
        page->SetActive(true);
        if (PageAnimHandler* anim = page->GetComponent<PageAnimHandler>()) anim->Call_TweenIn();
    }
}

void MenuHandler::showSoundLabels(bool on) {
    gw::SetActive(Text_SoundOn, on);
    gw::SetActive(Text_SoundOff, !on);
    gw::SetActive(Text_SettingsSoundOn, on);
    gw::SetActive(Text_SettingsSoundOff, !on);
}

void MenuHandler::checkForSoundButtonsVisibility() { showSoundLabels(StaticVariables::_iSoundStatus() == 1); }

void MenuHandler::checkForSoundButtons() {
    // Only a stored 1 counts as on, so any other value is switched to 1. The new status is stored
    // before ApplySoundStatus, which takes no argument and so cannot be told the value directly.
    const bool wasOn = StaticVariables::_iSoundStatus() == 1;
    showSoundLabels(!wasOn);
    StaticVariables::_iSoundStatus(wasOn ? 0 : 1);
    SoundManager::ApplySoundStatus();
}

void MenuHandler::showSettings() {
    if (gw::Slider* slider = _sensitivitySlider.get())
        slider->SetValueWithoutNotify(float(StaticVariables::_iAimSensitivity()));
}

void MenuHandler::SetAimSensitivity() {
    if (const gw::Slider* slider = _sensitivitySlider.get())
        StaticVariables::_iAimSensitivity(int(std::lround(slider->value())));
}
