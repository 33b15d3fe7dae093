#pragma once

#include <vector>

#include "game/promo_pages/KitPopUp.h"

// The level-end offer of a gun for one watched video. It rotates through the
// guns on offer with a cursor kept between runs, offering the next one still
// locked; after the video it shows a congratulation with the same gun, which
// is then the player's in the gun shop too.
class WatchToUnlockPopUp : public KitPopUp<WatchToUnlockPopUp> {
    GW_COMPONENT(WatchToUnlockPopUp, KitPopUp<WatchToUnlockPopUp>)
public:
    gw::Ref<gw::GameObject> PopUp;
    // Its first child is the caption, which fades in late.
    gw::Ref<gw::GameObject> NoThanksBtn;
    gw::Ref<gw::GameObject> WatchTounlockPop;
    gw::Ref<gw::GameObject> CongratulationsPop;
    // Stays true while the page lives: a later Open shows the congratulation again.
    bool IsShowUnlockedPop = false;
    std::vector<gw::Ref<gw::GameObject>> AllUpgrades;
    int SelectedUpgradeIndex = 0;
    // Gun ids, in the order of AllUpgrades.
    std::vector<int> UnlockUpgradeIndexs;

    void Open();
    void Close();
    void WatchToUnlockBtnClick();
    void ContinueBtnClick();

    void FadeIn();
    void ShowUpgrade();
    bool IsAllUpgradesUnLocked();
    int GetLockedUpgradeIndex();
    // The tweening library's update of the caption's opacity.
    void NoThanksAlpha(float alpha);

    static void Operations(gw::OperationList<WatchToUnlockPopUp>& ops) {
        ops("Open", &WatchToUnlockPopUp::Open)("Close", &WatchToUnlockPopUp::Close)(
            "WatchToUnlockBtnClick", &WatchToUnlockPopUp::WatchToUnlockBtnClick)(
            "ContinueBtnClick", &WatchToUnlockPopUp::ContinueBtnClick)("FadeIn", &WatchToUnlockPopUp::FadeIn)(
            "NoThanksAlpha", &WatchToUnlockPopUp::NoThanksAlpha);
    }

private:
    bool isUnlocked(size_t position) const;
    void unlock(size_t position);
};
