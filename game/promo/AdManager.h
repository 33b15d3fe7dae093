#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Core.h"
#include "engine/core/SceneManager.h"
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
    void rewardedPreRequest();
    bool commonDocumentRead() const;
    // A page of a later part of the kit: names the page it would open.
    void openPage(std::string_view page);
    // Any other call into a later part of the kit.
    void laterPart(std::string_view what);
    void follow(const std::string& url, const char* usedKey, int rewardCoins);
    uint64_t sceneLoadedSub_ = 0;
    gw::CoroutineId loadSceneRoutine_ = 0;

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

    // Publisher addresses, the links opened for the player (http, https or
    // market) and this game's identity, from the stored asset.
    KitSetup Setup;

    // The address of the menu document for a publisher and category on the
    // publisher families' promotion hosts (by e_publisher); empty for one
    // outside the table.
    static std::string MenuDocumentUrl(e_publisher publisher, GameCategory category, const KitSetup& setup);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void InitValues();

    // Start-up and scene flow.
    void LoadFirstScene();
    gw::Routine OpenMenuScene(float waitTime, bool IsFromXml);
    gw::Routine LoadScene();
    void OnSceneLoaded(gw::Scene& scene, gw::LoadSceneMode mode);

    // What the pages report.
    void RunActions(Actiontype CurrentAction, int LvlNo, int score = 0);
    void RunActions(PageType CurrentPage, int LvlNo, int score = 0);
    void ShowAd();
    void CheckNShowBannerAd();
    void hideBannerAd();
    void RequestRewardVideo();

    // Which page follows a page change.
    void CheckNDisplayReopenPopups();
    bool CheckAndDisplayRateNSharePopUp(int LvlNo);
    void CheckAndDisplayLCpopUp(int LvlNo);
    void CheckAndDisplayLFpopUp(int LvlNo);

    // Positions in the three rotation lists.
    void SetInitialAdIndex();
    void setNextInterstitialAdIndex();
    void setNextVideoAdIndex();
    void SetBannerAdIndex();

    void ShowRewardVideoWithCallback(RewardVideoCallback SuccessCallback);
    // The ad layer's word that the pending video ended with its reward.
    void VideoWatchedSuccessfully(bool isRewarded);

    static void ShowToast(std::string_view msg);
    static bool isWifi_OR_Data_Availble();

    void YoutubeSubscribe(int rewardCoins);
    void TwitterFollow(int rewardCoins);
    void FBLike(int rewardCoins);
    void InstagramFollow(int rewardCoins);
    gw::Routine AddCoinsWithDelay(float waitTime, int coins, RewardDescType TypeofDesc);
    void ShowMoreGames();
    void PrivayPolicyClick();
    // The game's own page in the store, for the rate page.
    void OpenStorePage();
    void ShowRatePopUp();
    void ShowSharePopUp();
    void Share(int rewardCoins);
    void ShowSocialBtns();
    void HideSocialBtns();

    // Kept for the pages that call them; the services behind them are not part of this game.
    void ShowLeaderBoards() {}
    void ShowAchievements() {}
    void SubmitScore(int) {}
    void UnlockAchievements(int) {}
    void CheckGoogleSignIn() {}
    void EnableParticlesCamera() {}
    void DisableParticlesCamera() {}
    void RequestAd() {}
    void Request_Banner_Ad() {}
};
