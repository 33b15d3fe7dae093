/*
 * Offers the next locked gun for a rewarded video and reuses the same page for the congratulation.
 * Open branches on IsShowUnlockedPop: the offer takes its position from GetLockedUpgradeIndex, the
 * congratulation keeps the one the video's callback stored. A rewarded answer unlocks the gun,
 * sets the flag and calls Open again. A position indexes both UnlockUpgradeIndexs, for the gun id,
 * and AllUpgrades, for the display, so the two lists must keep the same order.
 */
#include "game/promo_pages/WatchToUnlockPopUp.h"

#include <string>

#include "engine/storage/Settings.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Text.h"
#include "game/core/StaticVariables.h"
#include "game/promo/AdManager.h"
#include "game/promo_pages/PopUpTweens.h"

namespace {

constexpr float kNoThanksDelay = 0.5f;
constexpr float kFadeInDelay = 2;
constexpr float kFadeInSeconds = 2;

// Keyed by gun id, not by position, so reordering the offer keeps earlier unlocks.
std::string itemKey(int item) { return "Dorovodor_" + std::to_string(item); }

}  // namespace

// A gun the player already owns (bought, or unlocked by videos in the shop)
// is not offered again: the offer would promise what they have.
bool WatchToUnlockPopUp::isUnlocked(size_t position) const {
    const int item = UnlockUpgradeIndexs[position];
    return gw::Settings::GetInt(itemKey(item), 0) != 0 || StaticVariables::IsGunUnlocked(item);
}

// The gun first: if the run ends in between, the player keeps what they watched for.
void WatchToUnlockPopUp::unlock(size_t position) {
    const int item = UnlockUpgradeIndexs[position];
    StaticVariables::UnlockGun(item);
    gw::Settings::SetInt(itemKey(item), 1);
}

// An empty list counts as all unlocked, which keeps Open from making an offer with no gun.
bool WatchToUnlockPopUp::IsAllUpgradesUnLocked() {
    for (size_t i = 0; i < UnlockUpgradeIndexs.size(); ++i)
        if (!isUnlocked(i)) return false;
    return true;
}

int WatchToUnlockPopUp::GetLockedUpgradeIndex() {
    const int count = int(UnlockUpgradeIndexs.size());
    int cursor = gw::Settings::GetInt("CurrentUpgradeIndex", -1);
    // One lap at most: with every item unlocked the last position stands.
    for (int step = 0; step < count; ++step) {
        // Steps on before testing, so an offer the player declined is not repeated while another
        // gun is locked. With three guns and 2 stored, the cursor wraps to 0; if that one is
        // unlocked, it goes on to 1.
        ++cursor;
        if (cursor < 0 || cursor >= count) cursor = 0;
        gw::Settings::SetInt("CurrentUpgradeIndex", cursor);
        if (!isUnlocked(size_t(cursor))) return cursor;
    }
    gw::Log::error("Watch-to-unlock asked for a locked item with every item unlocked");
    return count > 0 ? cursor : 0;
}

void WatchToUnlockPopUp::Open() {
    // The flag lets the congratulation through even when the video has just unlocked the last gun.
    if (IsAllUpgradesUnLocked() && !IsShowUnlockedPop) return;
    gameObject()->SetActive(true);
    gw::SetActive(WatchTounlockPop, false);
    gw::SetActive(CongratulationsPop, false);
    for (const auto& item : AllUpgrades) gw::SetActive(item, false);
    if (IsShowUnlockedPop) {
        gw::Log::infof("-- watch to unlock success selectedgun={}", SelectedUpgradeIndex);
        gw::Settings::SetInt("UpgradeSingleItemWatch", 1);
        gw::SetActive(CongratulationsPop, true);
        ShowUpgrade();
    } else {
        gw::SetActive(WatchTounlockPop, true);
        SelectedUpgradeIndex = GetLockedUpgradeIndex();
        ShowUpgrade();
        PopUpTweens::GrowIn(NoThanksBtn, kNoThanksDelay);
    }
    PopUpTweens::SlideIn(PopUp);
    // The decline caption is unreadable at first and fades in from 2 s to 4 s.
    NoThanksAlpha(0);
    // A call pending from an earlier opening would start the fade too soon for this one.
    CancelInvoke("FadeIn");
    Invoke("FadeIn", kFadeInDelay);
}

void WatchToUnlockPopUp::FadeIn() {
    gw::GameObject* button = NoThanksBtn.get();
    if (!button) return;
    // Stopping the earlier fade by name keeps two tweens from writing the caption's opacity at
    // once.
    gw::Tween::StopByName(gameObject(), "NoThanksFade");
    gw::Tween::ValueTo(gameObject(), gw::Tween::Hash("name", "NoThanksFade", "from", 0, "to", 1, "time", kFadeInSeconds, "easetype",
                                                     gw::EaseType::linear, "onupdate", "NoThanksAlpha", "onupdatetarget", this));
}

void WatchToUnlockPopUp::NoThanksAlpha(float alpha) {
    gw::GameObject* button = NoThanksBtn.get();
    if (!button || button->transform().childCount() == 0) return;
    if (gw::Text* caption = button->transform().GetChild(0)->gameObject()->GetComponent<gw::Text>()) caption->color.a = alpha;
}

void WatchToUnlockPopUp::ShowUpgrade() {
    gw::Log::tracef("Watch-to-unlock shows item {}", SelectedUpgradeIndex);
    // Turned on here for both the offer and the congratulation; Close turns it off again.
    if (AdManager* kit = AdManager::instance.get()) gw::SetActive(kit->Upgrades_N_Camera, true);
    if (SelectedUpgradeIndex < 0 || size_t(SelectedUpgradeIndex) >= AllUpgrades.size()) {
        gw::Log::errorf("Watch-to-unlock has no display for item {} ({} displays)", SelectedUpgradeIndex, AllUpgrades.size());
        return;
    }
    gw::SetActive(AllUpgrades[size_t(SelectedUpgradeIndex)], true);
}

void WatchToUnlockPopUp::WatchToUnlockBtnClick() {
    gw::Log::trace("Watch-to-unlock video asked for");
    AdManager* kit = AdManager::instance.get();
    if (!kit) return;
    // The video pays for the item it was asked for.
    const int position = SelectedUpgradeIndex;
    // The answer can come after the page is gone, so the callback holds a reference it can test
    // instead of a bare `this`.
    gw::Ref<WatchToUnlockPopUp> self(this);
    kit->ShowRewardVideoWithCallback([self, position](bool rewarded) {
        WatchToUnlockPopUp* page = self.get();
        // The range is checked here because unlock() indexes the list unchecked.
        if (!page || !rewarded || position < 0 || size_t(position) >= page->UnlockUpgradeIndexs.size()) return;
        page->unlock(size_t(position));
        page->SelectedUpgradeIndex = position;
        // Must be set before Open, which would otherwise pick a new gun to offer.
        page->IsShowUnlockedPop = true;
        page->Open();
    });
}

void WatchToUnlockPopUp::ContinueBtnClick() { Close(); }

void WatchToUnlockPopUp::Close() {
    if (AdManager* kit = AdManager::instance.get()) gw::SetActive(kit->Upgrades_N_Camera, false);
    gameObject()->SetActive(false);
}
