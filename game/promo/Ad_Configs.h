#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "game/promo/AdTypes.h"

// One switch per action, looked up by position (entry k is action k).
struct Ad_ButtonAction {
    AdTypes::Actiontype CurrentAction = AdTypes::Actiontype::Launch_Ad;
    bool IsActive = false;
};

// One banner switch per page, looked up by position (entry k is page k).
struct Ad_BannerAtPage {
    AdTypes::PageType CurrentPage = AdTypes::PageType::Menu;
    bool IsActive = false;
};

// The promotion kit's configuration record. Its values come in three layers:
// what the stored asset (content/data/promo.toml) holds, then the reset of
// InitValues every time the asset is loaded, then the remote XML when it
// arrives.
class Ad_Configs {
public:
    std::string LocalVersion;
    float SharePopDesign = 0;
    float WatchToUnlockPopDesign = 0;
    float GiftBoxPopDesign = 0;
    float DailyGiftsPopDesign = 0;
    float OfflineEarningsPopDesign = 0;
    float CoinsAddedPopDesign = 0;
    int AdDelay = 90;
    float LastAdShownTime = 0;
    int IsDebugOn = 0;
    int IsAdsOn = 0;
    int IsMenuAdOn = 0;
    int IsNativeAdOn = 0;
    std::vector<int> WatchToUnlockPopList_LC;
    std::vector<int> WatchToUnlockPopList_LF;
    std::vector<int> RatingPopInLevels;
    std::vector<int> SharingPopInLevels;
    std::vector<int> GiftPopInLevels;
    std::vector<int> GiftBoxCoinsList;
    std::string MenuAdImgLink;
    std::string MenuAdLinkTo;
    std::string ExitAdImgLink;
    std::string ExitAdLinkTo;
    std::string MenuAdUrl;
    std::vector<std::string> MgImgLinkList;
    std::vector<std::string> MgLinkToList;
    std::vector<Ad_ButtonAction> M_Ad_ButtonAction;
    std::vector<Ad_BannerAtPage> M_Ad_BannerAtPage;
    std::vector<int> RotationAdsList{1, 2};
    std::vector<int> RotationVideoAdsList{1, 2};
    std::vector<int> RotationBannerAdsList{1, 2};
    std::vector<int> AdPriorityList{1, 1, 1};
    int IsRwdAdBreakEnabled = 0;
    int AdStartFromlvl = 0;
    std::string LiveVersion;

    // The reset that runs whenever the asset is loaded.
    void InitValues();

    // The asset's lifecycle: the start-up scene loads it (created, then
    // enabled, which stamps the version and resets); the orchestrator
    // passes on its own disable and removal.
    void Awake();
    void OnEnable(std::string_view appVersion);
    void OnDisable();
    void OnDestroy();
};
