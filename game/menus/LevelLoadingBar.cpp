/*
 * Blends two sources into one bar value: elapsed unscaled time until UpgradeManager has a load
 * operation, then that operation's progress. OnEnable resets both counters, so each showing starts
 * from empty.
 */
#include "game/menus/LevelLoadingBar.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/menus/UpgradeManager.h"

void LevelLoadingBar::OnEnable() {
    shown_ = 0;
    waited_ = 0;
    if (gw::Image* img = fillImage.get()) img->fillAmount(0);
    if (gw::Text* t = percentText.get()) t->text = "0%";
}

void LevelLoadingBar::Update() {
    waited_ += gw::Time::unscaledDeltaTime();
    const UpgradeManager* upgrades = UpgradeManager::_instance.get();
    const gw::SceneLoadOperation* op = upgrades ? upgrades->levelLoad().get() : nullptr;
    // With waitShare 0.2, waiting alone stops at 20%; once a load exists, progress 0.5 gives 0.2 +
    // 0.8 * 0.5 = 0.6, shown as 60%.
    const float target = op ? waitShare + (1 - waitShare) * op->progress()
                            : waitShare * std::clamp(waited_ / waitSeconds, 0.f, 1.f);
    // Never backwards: a load that starts later than the wait takes up from there.
    shown_ = std::max(shown_, target);
    if (gw::Image* img = fillImage.get()) img->fillAmount(shown_);
    if (gw::Text* t = percentText.get()) t->text = std::to_string(int(std::lround(shown_ * 100))) + "%";
}
