#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Core.h"
#include "game/promo/AdTypes.h"
#include "game/promo/Ad_Configs.h"
#include "game/promo/KitSetup.h"

namespace gw {
class Image;
class Text;
class Texture;
}  // namespace gw

// The promotion kit's orchestrator: it lives in the start-up scene and
// survives every load, so pages reach it through `instance`, which they
// check first.
class AdManager : public gw::Behaviour, public AdTypes {
    GW_COMPONENT(AdManager, gw::Behaviour)
public:
    static inline gw::Ref<AdManager> instance;

    Ad_Configs M_Ad_Configs;
    e_publisher m_publisher = e_publisher::Vellumark;
    GameCategory Game_Category = GameCategory::Action;
    std::string AllCommonUrl;
    bool b_IslandScape = true;
    float menuAdDelay = 1;
    int RewardToWatchAnotherVideo = 0;
    int OfflineBonus_Hour = 200;
    int DailyBonus = 1000;
    gw::Ref<gw::GameObject> Loading;
    gw::Ref<gw::Text> LoadingTxt;
    gw::Ref<gw::Image> LoadingBar;
    gw::Ref<gw::GameObject> EventSystemObj;
    gw::Ref<gw::GameObject> ParticlesCamera;
    gw::Ref<gw::GameObject> Upgrades_N_Camera;
    std::shared_ptr<gw::Texture> MenuAdTexture;
    std::shared_ptr<gw::Texture> ExitAdTexture;
    std::vector<std::shared_ptr<gw::Texture>> MgImgList;
    bool IsShowLaunchAppOpenAdFirstTime = true;
    bool IsMenuLoaded = false;
    bool IsMenuAdShown = false;
    bool IsForceHideBannerAd = false;
    bool IsShowBannerAd = false;
    int AdIndexAtRAdsList = -1;
    int AdIndexAtVideoRAdsList = -1;
    int AdIndexAtBannerAdsList = -1;
    int CurrentLevel = 0;
    int PageNavigateCount = 0;
    int SessionCount = 0;
    // The pending rewarded video's callback; a new request replaces it.
    RewardVideoCallback RewardSuccessEvent;
    bool RequestRwdFirstTime = false;
    gw::CoroutineId OpenMenuRoutine = 0;
    float DummyLoadingvalue = 0;
    float DummyLoadingPercentage = 0;
    float FinalLoadingPercentage = 0;
    int _tempLoading = 0;

    void Awake() override { instance = this; }
    void OnDestroy() override {
        if (instance.get() == this) instance = {};
    }

    void RunActions(Actiontype action, int level, int score = 0);
    void ShowRewardVideoWithCallback(RewardVideoCallback SuccessCallback);
    // The ad layer's word that the pending video ended with its reward.
    void VideoWatchedSuccessfully(bool isRewarded);
    static void ShowToast(std::string_view msg);
    void ShowMoreGames();
    void PrivayPolicyClick();

    // Publisher addresses and this game's identity, from the stored asset.
    KitSetup Setup;
    // Used by the XML reader; their full behaviour is the orchestrator's.
    gw::Routine OpenMenuScene(float waitTime, bool IsFromXml);
    void SetInitialAdIndex();
    bool isWifi_OR_Data_Availble() const;
};
