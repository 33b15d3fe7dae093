/*
 * Draws the row of level cards from the stored unlocked count and turns a tap on an open card into
 * the selected level. Start and Set_ScrollOnPosition both end in Check_Locks, which repaints
 * locks, markers and pictures from that count. Select_Level stores the choice, then hands over to
 * MenuHandler and UpgradeManager for the gun page. The lists count from 0 while level numbers
 * count from 1, hence the n - 1 lookups.
 */
#include "game/menus/LevelSelectionHandler.h"

#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Text.h"
#include "game/ads/FirebaseController.h"
#include "game/core/SoundManager.h"
#include "game/core/StaticVariables.h"
#include "game/menus/MenuHandler.h"
#include "game/menus/UpgradeManager.h"
#include "game/promo/AdManager.h"

namespace {

constexpr float kPopTime = 0.5f;

// Gives null for an index outside the list as well as for an unset entry, so the lists may differ
// in length and callers test only the pointer.
template <class T>
T* at(const std::vector<gw::Ref<T>>& list, int index) {
    return index >= 0 && size_t(index) < list.size() ? list[size_t(index)].get() : nullptr;
}

}  // namespace

void LevelSelectionHandler::OnEnable() {
    if (!_instance) _instance = this;
}

void LevelSelectionHandler::OnDisable() {
    // Cleared only if it still points here, so disabling a second copy leaves the registered one
    // in place.
    if (_instance.get() == this) _instance = {};
}

void LevelSelectionHandler::Start() {
    if (gw::RectTransform* content = _content.get())
        for (int i = 0; i < content->childCount(); ++i)
            if (gw::Text* caption = at(mlist_LevelNum, i)) caption->text = "LEVEL";
    Check_Locks();
}

// The store brings a damaged count into 1.._iTotalLevels.
int LevelSelectionHandler::unlocked() const { return StaticVariables::_iUnlockedlevels(); }

void LevelSelectionHandler::Check_Locks() {
    const int n = unlocked();
    // The loop clears the marker and picture of every open level, the furthest included; the two
    // lines after it bring the furthest one back, so they must come last. With n = 3, levels 1 to
    // 3 lose their locks and only level 3 keeps its marker and picture.
    for (int i = 0; i < n; ++i) {
        if (gw::GameObject* lock = at(_gLocks, i)) lock->SetActive(false);
        if (gw::GameObject* marker = at(_gLvlTargets, i)) marker->SetActive(false);
        if (gw::Image* image = at(mlist_LvlImages, i)) image->color = gw::Color(0, 0, 0, 0);
    }
    if (gw::GameObject* marker = at(_gLvlTargets, n - 1)) marker->SetActive(true);
    if (gw::Image* image = at(mlist_LvlImages, n - 1)) image->color = gw::Color(1, 1, 1, 1);
}

void LevelSelectionHandler::Set_ScrollOnPosition() {
    for (const auto& level : mlist_Levels) {
        gw::GameObject* button = level.get();
        if (!button) continue;
        button->transform().localScale(glm::vec3(0));
        gw::Tween::ScaleTo(button, gw::Tween::Hash("scale", glm::vec3(1), "time", kPopTime, "easetype", gw::EaseType::spring));
    }
    // The furthest open level's card in the middle of the view, or as near as
    // the row's ends allow, so the level just opened can be tapped.
    gw::Scrollbar* bar = _horzBar.get();
    const auto* content = _content.get();
    const auto* view = content ? dynamic_cast<const gw::RectTransform*>(content->transform().parent()) : nullptr;
    const gw::GameObject* card = at(mlist_Levels, unlocked() - 1);
    if (bar && view && card) {
        // The width that can scroll out of view. With content 3000, view 1000 and a card centred
        // at 1500, the bar gets (1500 - 500) / 2000 = 0.5; a card at 200 gives a negative value,
        // clamped to 0. A row no wider than the view stays at 0, which also avoids dividing by
        // zero.
        const float spare = content->size().x - view->size().x;
        const float centre = static_cast<const gw::RectTransform&>(card->transform()).anchoredPosition().x;
        bar->value(spare > 0 ? std::clamp((centre - view->size().x / 2) / spare, 0.f, 1.f) : 0.f);
    }
    Check_Locks();
}

void LevelSelectionHandler::Select_Level(int _val) {
    SoundManager::Click();
    if (_val < 1 || _val > StaticVariables::_iTotalLevels) {
        gw::Log::errorf("Level button passed {}, outside 1..{}", _val, StaticVariables::_iTotalLevels);
        return;
    }
    if (unlocked() < _val) {
        if (AdManager::instance) AdManager::ShowToast("Locked Level");
        return;
    }
    StaticVariables::_iSelectedLevel(_val);
    FirebaseController::LogEvent("LevelSelectionPage_Play");
    if (AdManager* kit = AdManager::instance.get()) kit->RunActions(AdManager::Actiontype::LvlSelection_Play, 1, 0);
    MenuHandler* menu = MenuHandler::_instance.get();
    // The gun page is opened before the selection page closes, and the level is already stored by
    // then.
    if (menu) menu->Call_Upgrade(0, true);
    if (UpgradeManager* upgrades = UpgradeManager::_instance.get()) upgrades->Enable_GunUpgrade();
    if (menu) menu->Call_LvlSel(false);
}

void LevelSelectionHandler::GotoUpgrade() {
    if (MenuHandler* menu = MenuHandler::_instance.get()) menu->Call_LvlSel(false);
}
