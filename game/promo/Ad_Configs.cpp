/*
 * Puts the promotion settings back to their built-in defaults when the record is enabled or
 * destroyed. InitValues does the work, and the lifecycle methods around it mainly log. The switch
 * arrays keep their size and order throughout; only their flags change.
 */
#include "game/promo/Ad_Configs.h"

#include "engine/core/Log.h"

namespace {

const char* actionName(AdTypes::Actiontype a) {
    static constexpr const char* names[] = {"Launch_Ad", "Menu_Play", "LvlSelection_Play", "Upgrade_Play", "Lvl_Win",
                                            "Lvl_Fail",  "Pause_Home", "Pause_Click",      "LC_Next"};
    const int i = int(a);
    // A value outside the table is named "?" instead of being read past its end.
    return i >= 0 && i < int(std::size(names)) ? names[i] : "?";
}

// Switches an entry on by position; a short array is a fault of the asset,
// logged rather than written past.
template <class Entries>
void switchOn(Entries& entries, size_t index, const char* array) {
    if (index < entries.size()) entries[index].IsActive = true;
    else gw::Log::errorf("Ad_Configs: {} has {} entries; entry {} cannot be switched on", array, entries.size(), index);
}

}  // namespace

// Fields not assigned here keep their values: the pop-up design numbers, GiftBoxCoinsList,
// AdPriorityList and LocalVersion.
void Ad_Configs::InitValues() {
    AdDelay = 20;
    // Depends on AdDelay being set just before: 20 gives -20.
    LastAdShownTime = -float(AdDelay);
    IsDebugOn = 1;
    IsAdsOn = 1;
    IsMenuAdOn = 1;
    IsNativeAdOn = 0;
    WatchToUnlockPopList_LC.clear();
    WatchToUnlockPopList_LF.clear();
    RatingPopInLevels = {2, 5};
    SharingPopInLevels = {500};  // beyond every level: no share page until the XML names one
    GiftPopInLevels.clear();
    MenuAdImgLink.clear();
    MenuAdLinkTo.clear();
    ExitAdImgLink.clear();
    ExitAdLinkTo.clear();
    MenuAdUrl.clear();
    MgImgLinkList.clear();
    MgLinkToList.clear();
    // Cleared first, so that after a reset only the win and fail actions are on. These are
    // positions 4 and 5, which takes an array of at least six entries.
    for (auto& e : M_Ad_ButtonAction) e.IsActive = false;
    switchOn(M_Ad_ButtonAction, size_t(AdTypes::Actiontype::Lvl_Win), "M_Ad_ButtonAction");
    switchOn(M_Ad_ButtonAction, size_t(AdTypes::Actiontype::Lvl_Fail), "M_Ad_ButtonAction");
    for (auto& e : M_Ad_BannerAtPage) e.IsActive = false;
    // Pause is position 6, so the banner array needs at least seven entries.
    switchOn(M_Ad_BannerAtPage, size_t(AdTypes::PageType::Pause), "M_Ad_BannerAtPage");
    RotationAdsList = {1, 2};
    RotationVideoAdsList = {1, 2};
    RotationBannerAdsList = {1, 2};
    IsRwdAdBreakEnabled = 0;
    AdStartFromlvl = 0;
    LiveVersion = "-1";
    for (const auto& e : M_Ad_ButtonAction)
        gw::Log::infof("M_Ad_ButtonAction {} IsActive={}", actionName(e.CurrentAction), e.IsActive);
    gw::Log::infof("M_Ad_ButtonAction count={}", M_Ad_ButtonAction.size());
}

void Ad_Configs::Awake() { gw::Log::trace("Ad_Configs created"); }

void Ad_Configs::OnEnable(std::string_view appVersion) {
    gw::Log::trace("Ad_Configs enabled");
    LocalVersion = appVersion;
    InitValues();
}

// Resets nothing itself; AdManager::OnDisable calls InitValues straight after it.
void Ad_Configs::OnDisable() { gw::Log::trace("Ad_Configs disabled"); }

void Ad_Configs::OnDestroy() {
    gw::Log::trace("Ad_Configs destroyed");
    InitValues();
}
