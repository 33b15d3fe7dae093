/*
 * Runs the promotion kit from start-up to the level-end offers. Start resets the ad rotations and
 * launches the coroutine chain that loads scene 1, while Update animates a loading bar that is
 * independent of the real load. Once the game runs, pages report through the two RunActions
 * overloads, which record the level, may make the single early rewarded request, and then choose
 * an ad step, a pop-up or the banner state. Those choices read M_Ad_Configs, and its switch arrays
 * are indexed by enum value. Pop-ups are reached through their static instances and skipped when
 * none is present.
 */
#include "game/promo/AdManager.h"

#include <algorithm>
#include <array>

#include "engine/device/Reachability.h"
#include "engine/device/Screen.h"
#include "engine/device/UrlOpener.h"
#include "engine/storage/Settings.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ads/AD_Wrapper.h"
#include "game/promo/CallbacksController.h"
#include "game/promo/xml/XMLReader.h"
#include "game/promo_pages/MenuAdPage.h"
#include "game/promo_pages/NativeShareHandler.h"
#include "game/promo_pages/RatePage.h"
#include "game/promo_pages/SharePage.h"
#include "game/promo_pages/SocialBtnsController.h"
#include "game/promo_pages/DailyGiftPage.h"
#include "game/promo_pages/DateController.h"
#include "game/promo_pages/OfflineEarningsPage.h"
#include "game/promo_pages/GiftBoxPopUp.h"
#include "game/promo_pages/ToastHandler.h"
#include "game/promo_pages/WatchToUnlockPopUp.h"

namespace {

// Indexed by GameCategory, so the order must follow that enum. The text also becomes the
// document's file name in MenuDocumentUrl, so changing a word here changes the address requested.
constexpr std::array<const char*, 8> kCategoryNames{"Driving", "Simulation", "Action", "Racing",
                                                     "Casual",  "Tapping",    "Match3", "Other"};
// Indexed by Actiontype and used for the log alone; the order must follow the enum.
constexpr std::array<const char*, 9> kActionNames{"Launch_Ad", "Menu_Play",  "LvlSelection_Play", "Upgrade_Play", "Lvl_Win",
                                                   "Lvl_Fail",  "Pause_Home", "Pause_Click",       "LC_Next"};
constexpr float kMenuLoadSeconds = 3;
constexpr float kFollowCoinsDelay = 2;

bool contains(const std::vector<int>& list, int value) { return std::find(list.begin(), list.end(), value) != list.end(); }

// Joins the numbers with commas for the log: {3, 7} gives "3,7", and an empty list gives an empty
// string.
std::string listText(const std::vector<int>& list) {
    std::string out;
    for (int v : list) out += (out.empty() ? "" : ",") + std::to_string(v);
    return out;
}

// One step of a rotation: back to the first entry, or on to the next with a wrap.
void advanceRotation(int& position, bool restart, size_t length) {
    if (restart) {
        position = 0;
        return;
    }
    // With two entries, position 1 steps to 2 and wraps to 0. An empty list skips the modulo,
    // which would divide by zero, and the position just grows, so users of the position must check
    // it against the list.
    ++position;
    if (length > 0) position %= int(length);
}

// An entry of 1 holds its rotation on the first network. A missing entry counts as no restart.
bool priorityRestarts(const std::vector<int>& priority, size_t entry) { return priority.size() > entry && priority[entry] == 1; }

// A level-end offer, named in the log as every page the kit opens is.
template <class Page>
void openOffer(const char* name) {
    // Logged before the instance is looked up, so the line appears even when the page isn't in the
    // scene.
    gw::Log::infof("Kit opens {}", name);
    if (Page* page = Page::instance.get()) page->Open();
}

}  // namespace

std::string AdManager::MenuDocumentUrl(e_publisher publisher, GameCategory category, const KitSetup& setup) {
    const size_t c = size_t(category), p = size_t(publisher);
    const std::string host = p < setup.PromotionHosts.size() ? setup.PromotionHosts[p] : std::string();
    // An unknown category or a publisher with no host gives an empty result, which Awake takes as
    // a sign to keep the address already stored. Otherwise host H with category Racing gives
    // H/PromotionXmls/Racing.xml, or the same name one folder deeper for the publisher singled out
    // below.
    if (c >= kCategoryNames.size() || host.empty()) return {};
    const std::string folder = publisher == e_publisher::Quillmoor ? "PromotionXmls/Quillmoor/" : "PromotionXmls/";
    return host + "/" + folder + kCategoryNames[c] + ".xml";
}

void AdManager::Awake() {
    gw::Log::trace("AdManager Awake");
    instance = this;
    // Puts the last ad a full delay before time zero: a delay of 20 gives -20.
    M_Ad_Configs.LastAdShownTime = -float(M_Ad_Configs.AdDelay);  // negated as a float: the remote delay may be INT_MIN
    if (std::string url = MenuDocumentUrl(m_publisher, Game_Category, Setup); !url.empty()) M_Ad_Configs.MenuAdUrl = std::move(url);
    InitValues();
}

void AdManager::InitValues() {
    IsMenuLoaded = false;
    IsMenuAdShown = false;
    gw::SetActive(Upgrades_N_Camera, false);
}

void AdManager::OnDestroy() {
    M_Ad_Configs.OnDestroy();
    // Cleared only by the object that holds the slot, so destroying an older manager doesn't
    // unregister a newer one that has since run Awake.
    if (instance.get() == this) instance = {};
}

void AdManager::OnEnable() {
    // The returned id is kept because OnDisable needs it to unsubscribe; the handler captures this
    // and must not outlive the enabled period.
    sceneLoadedSub_ =
        gw::SceneManager::sceneLoaded().subscribe([this](gw::Scene& s, gw::LoadSceneMode m) { OnSceneLoaded(s, m); }, this);
}

void AdManager::OnDisable() {
    gw::SceneManager::sceneLoaded().unsubscribe(sceneLoadedSub_);
    M_Ad_Configs.OnDisable();
    M_Ad_Configs.InitValues();
}

void AdManager::Start() {
    gw::Log::info("AdManager Start");
    gw::Screen::sleepTimeout(gw::Screen::NeverSleep);
    // Has to come before any rewarded request, since the positions start at -1 and
    // RequestRewardVideo rejects that value.
    SetInitialAdIndex();
    // The mark where the bar will stop, somewhere between 30 and 70 percent.
    DummyLoadingvalue = gw::Random::Range(0.3f, 0.7f);
    DummyLoadingPercentage = 0;
    FinalLoadingPercentage = 0;
    gw::SetActive(Loading, true);
    LoadFirstScene();
    // SessionCount holds the number of earlier sessions, while the stored value already includes
    // this one: the first run sees 0 and stores 1.
    SessionCount = gw::Settings::GetInt("SessionCount", 0);
    gw::Settings::SetInt("SessionCount", SessionCount + 1);
    gameObject()->name = "AdManager";
}

// Progress is added per frame, not per second, so a mark of 0.5 takes about 500 frames and the
// pace follows the frame rate.
void AdManager::Update() {
    // Only for show: the bar stops for good at its random mark, whatever loads.
    if (FinalLoadingPercentage < DummyLoadingvalue && DummyLoadingPercentage < DummyLoadingvalue) DummyLoadingPercentage += 0.001f;
    // The cast drops the fraction: 0.457 shows as 45%.
    _tempLoading = int(DummyLoadingPercentage * 100);
    if (gw::Text* t = LoadingTxt.get()) t->text = "Loading " + std::to_string(_tempLoading) + "%";
    if (gw::Image* bar = LoadingBar.get()) bar->fillAmount(DummyLoadingPercentage);
}

void AdManager::LoadFirstScene() {
    gw::Log::trace("LoadFirstScene");
    // Hidden first so that the early return leaves no loading screen up; it is shown again only
    // when a menu load is really going to start.
    gw::SetActive(Loading, false);
    if (IsMenuLoaded) return;
    gw::SetActive(Loading, true);
    // Restarts a pending request instead of letting two run side by side, which could ask for the
    // scene twice.
    if (OpenMenuRoutine) StopCoroutine(OpenMenuRoutine);
    gw::Log::trace("LoadFirstScene: the menu opens");
    OpenMenuRoutine = StartCoroutine(OpenMenuScene(0, false));
}

gw::Routine AdManager::OpenMenuScene(float waitTime, bool /*IsFromXml*/) {
    gw::Log::infof("openmenuscene waitTime={}", waitTime);
    co_await gw::WaitForSeconds{waitTime};
    // Checked again after the wait, because another scene may have arrived meanwhile and set the
    // flag.
    if (IsMenuLoaded) co_return;
    gw::Log::info("------------- LoadScene call");
    loadSceneRoutine_ = StartCoroutine(LoadScene());
    // Set when the load is requested, not when it finishes. The scene itself follows
    // kMenuLoadSeconds later, so LoadFirstScene won't start a second request during that time.
    IsMenuLoaded = true;
}

gw::Routine AdManager::LoadScene() {
    co_await gw::WaitForSeconds{kMenuLoadSeconds};
    gw::SceneManager::LoadScene(1);
}

void AdManager::OnSceneLoaded(gw::Scene& scene, gw::LoadSceneMode) {
    gw::Log::infof("---- OnSceneLoaded buildIndex={}", scene.buildIndex());
    // Index 0 is the start-up scene, whose own arrival must not cancel the menu load or hide the
    // loading screen.
    if (scene.buildIndex() == 0) return;
    IsShowLaunchAppOpenAdFirstTime = false;
    // A scene asked for by name (a --scene run, a scenario's load) wins over
    // the menu: it counts as the menu request, and a pending one is dropped.
    IsMenuLoaded = true;
    StopCoroutine(OpenMenuRoutine);
    StopCoroutine(loadSceneRoutine_);
    const gw::GameObject* loading = Loading.get();
    // The event system object is switched off only together with a visible loading screen, so
    // later scene changes leave it alone.
    if (loading && loading->activeSelf()) {
        gw::Log::info("----- Loading Active");
        gw::SetActive(Loading, false);
        gw::SetActive(EventSystemObj, false);
    }
}

bool AdManager::commonDocumentRead() const {
    const XMLReader* reader = XMLReader::Instance.get();
    return reader && reader->IsXmlDataLoaded;
}

// Makes at most one early request. It waits until the common document has been read, because the
// break setting may come from the remote configuration, and then latches RequestRwdFirstTime. Both
// RunActions overloads call it, so the first report after the read triggers it.
void AdManager::rewardedPreRequest() {
    if (!commonDocumentRead() || M_Ad_Configs.IsRwdAdBreakEnabled == 1 || RequestRwdFirstTime) return;
    RequestRewardVideo();
    RequestRwdFirstTime = true;
}

void AdManager::RunActions(Actiontype CurrentAction, int LvlNo, int /*score*/) {
    CurrentLevel = LvlNo;
    const size_t k = size_t(CurrentAction);
    gw::Log::infof("Kit action {} at level {} (common document read: {})", k < kActionNames.size() ? kActionNames[k] : "?",
                   LvlNo, commonDocumentRead());
    rewardedPreRequest();
    std::vector<Ad_ButtonAction>& actions = M_Ad_Configs.M_Ad_ButtonAction;
    // The early rewarded request above happens even for an action that is switched off. An action
    // beyond the end of the array counts as off.
    if (k >= actions.size() || !actions[k].IsActive) return;
    ShowAd();
    // The launch advertisement is for the launch only.
    if (CurrentAction == Actiontype::Launch_Ad) actions[k].IsActive = false;
}

void AdManager::RunActions(PageType CurrentPage, int LvlNo, int /*score*/) {
    CurrentLevel = LvlNo;
    const size_t k = size_t(CurrentPage);
    const std::vector<Ad_BannerAtPage>& banners = M_Ad_Configs.M_Ad_BannerAtPage;
    // A page with no entry gets no banner. Lookup is by enum value, so Loading, which is 9, needs
    // an array of at least ten entries.
    IsShowBannerAd = k < banners.size() && banners[k].IsActive;
    gw::Log::infof("Kit page {} at level {}", k, LvlNo);
    rewardedPreRequest();
    switch (CurrentPage) {
        case PageType::Menu:
            // The menu advertisement takes the first menu visit that has its texture ready, and
            // the banner is held back for it. Later visits take the other branch, so the gift and
            // offline pages don't compete with the advertisement.
            if (M_Ad_Configs.IsMenuAdOn == 1 && !IsMenuAdShown && MenuAdTexture) {
                IsForceHideBannerAd = true;
                if (MenuAdPage* page = MenuAdPage::instance.get()) page->Open();
                IsMenuAdShown = true;
            } else {
                IsForceHideBannerAd = false;
                CheckNDisplayReopenPopups();
            }
            break;
        case PageType::LvlSelection:
        case PageType::Upgrade: {
            const char* key = CurrentPage == PageType::LvlSelection ? "LevelsPageNavigationCount" : "UpgradePageNavigationCount";
            // The default of 1 means the first visit stores 2. Each of the two pages has its own
            // key, but both share PageNavigateCount, which holds the count of whichever was opened
            // last.
            PageNavigateCount = gw::Settings::GetInt(key, 1) + 1;
            gw::Settings::SetInt(key, PageNavigateCount);
            break;
        }
        case PageType::InGame: IsForceHideBannerAd = false; break;
        case PageType::LCPage:
            // The rate or share page is asked for before the level-complete offer. The result
            // isn't used, so both can open for the same level.
            CheckAndDisplayRateNSharePopUp(LvlNo);
            CheckAndDisplayLCpopUp(LvlNo);
            break;
        case PageType::LFPage: CheckAndDisplayLFpopUp(LvlNo); break;
        default: break;
    }
    // Runs last because the cases above may change IsForceHideBannerAd.
    CheckNShowBannerAd();
}

void AdManager::ShowAd() { gw::Log::infof("Kit interstitial step at level {}", CurrentLevel); }

void AdManager::CheckNShowBannerAd() {
    gw::Log::tracef("Kit banner: show {}, force hide {}", IsShowBannerAd, IsForceHideBannerAd);
}

void AdManager::hideBannerAd() { gw::Log::trace("Kit banner hidden"); }

void AdManager::RequestRewardVideo() {
    const std::vector<int>& list = M_Ad_Configs.RotationVideoAdsList;
    // The position can lie outside the list when the rotation hasn't been set up yet, or when the
    // list was empty or replaced by a shorter one after the last step.
    if (AdIndexAtVideoRAdsList < 0 || size_t(AdIndexAtVideoRAdsList) >= list.size()) {
        gw::Log::errorf("Kit rewarded request: position {} is outside the video rotation of {} entries", AdIndexAtVideoRAdsList,
                        list.size());
        return;
    }
    gw::Log::infof("Kit rewarded request from network {}", list[size_t(AdIndexAtVideoRAdsList)]);
}

void AdManager::CheckNDisplayReopenPopups() {
    DateController* dates = DateController::Instance.get();
    if (!dates) return;
    const double offlineHours = DateController::TotalHours(dates->GetTimeSpanDifference_OfflineEarnings());
    const double giftHours = DateController::TotalHours(dates->GetTimeSpanDifference_DailyGift());
    // The gift first; offline earnings wait, their stamp untouched, for a later visit.
    if (M_Ad_Configs.DailyGiftsPopDesign == 1 && giftHours >= 24) {
        if (DailyGiftPage* gift = DailyGiftPage::Instance.get()) gift->Open();
        return;
    }
    if (M_Ad_Configs.OfflineEarningsPopDesign == 1 && offlineHours >= 1)
        if (OfflineEarningsPage* offline = OfflineEarningsPage::Instance.get()) offline->Open(offlineHours);
}

bool AdManager::CheckAndDisplayRateNSharePopUp(int LvlNo) {
    const bool online = isWifi_OR_Data_Availble();
    // Rating outranks sharing. If level 5 is in both lists, the rate page opens until IsRated is
    // no longer "false"; from then on level 5 opens the share page.
    if (online && contains(M_Ad_Configs.RatingPopInLevels, LvlNo) && gw::Settings::GetString("IsRated", "false") == "false")
        ShowRatePopUp();
    else if (online && contains(M_Ad_Configs.SharingPopInLevels, LvlNo))
        ShowSharePopUp();
    return false;
}

void AdManager::CheckAndDisplayLCpopUp(int LvlNo) {
    if (!isWifi_OR_Data_Availble()) return;
    gw::Log::infof("Kit level complete {}: watch-to-unlock levels {}", LvlNo, listText(M_Ad_Configs.WatchToUnlockPopList_LC));
    // A gift level uses up the visit: the return keeps the watch-to-unlock offer from opening on
    // top when the level is in both lists.
    if (M_Ad_Configs.GiftBoxPopDesign == 1 && contains(M_Ad_Configs.GiftPopInLevels, LvlNo)) {
        openOffer<GiftBoxPopUp>("GiftBoxPopUp");
        return;
    }
    if (M_Ad_Configs.WatchToUnlockPopDesign == 1 && contains(M_Ad_Configs.WatchToUnlockPopList_LC, LvlNo) &&
        gw::Settings::GetInt("UpgradeSingleItemWatch", 0) == 0)
        openOffer<WatchToUnlockPopUp>("WatchToUnlockPopUp");
}

void AdManager::CheckAndDisplayLFpopUp(int LvlNo) {
    if (!isWifi_OR_Data_Availble()) return;
    // Same conditions as the watch offer after a win, but with the list for failed levels and no
    // gift box ahead of it.
    if (M_Ad_Configs.WatchToUnlockPopDesign == 1 && contains(M_Ad_Configs.WatchToUnlockPopList_LF, LvlNo) &&
        gw::Settings::GetInt("UpgradeSingleItemWatch", 0) == 0)
        openOffer<WatchToUnlockPopUp>("WatchToUnlockPopUp");
}

void AdManager::SetInitialAdIndex() {
    IsForceHideBannerAd = true;
    M_Ad_Configs.LastAdShownTime = -float(M_Ad_Configs.AdDelay);  // negated as a float: the remote delay may be INT_MIN
    // -1 marks a rotation that hasn't started, which makes each of the three steps below land on 0
    // whatever the priorities say.
    AdIndexAtRAdsList = AdIndexAtVideoRAdsList = AdIndexAtBannerAdsList = -1;
    setNextInterstitialAdIndex();
    setNextVideoAdIndex();
    SetBannerAdIndex();
}

void AdManager::setNextInterstitialAdIndex() {
    // Interstitials read priority entry 1 and videos entry 0, so the priority order differs from
    // the order of these methods. With the default {1, 1, 1}, every step goes back to position 0;
    // with 0 in its entry, a two-network list alternates 0, 1, 0.
    advanceRotation(AdIndexAtRAdsList, AdIndexAtRAdsList == -1 || priorityRestarts(M_Ad_Configs.AdPriorityList, 1),
                    M_Ad_Configs.RotationAdsList.size());
}

void AdManager::setNextVideoAdIndex() {
    advanceRotation(AdIndexAtVideoRAdsList, AdIndexAtVideoRAdsList == -1 || priorityRestarts(M_Ad_Configs.AdPriorityList, 0),
                    M_Ad_Configs.RotationVideoAdsList.size());
}

void AdManager::SetBannerAdIndex() {
    const std::vector<int>& priority = M_Ad_Configs.AdPriorityList;
    // Moves on only when entry 2 exists and isn't 1. A priority list shorter than three therefore
    // holds banners on the first network, whereas a missing entry lets the other two rotations
    // advance.
    const bool advances = AdIndexAtBannerAdsList != -1 && priority.size() > 2 && priority[2] != 1;
    advanceRotation(AdIndexAtBannerAdsList, !advances, M_Ad_Configs.RotationBannerAdsList.size());
}

void AdManager::ShowRewardVideoWithCallback(RewardVideoCallback SuccessCallback) {
    gw::Log::info("Kit rewarded video asked for");
    // Stored before the ad layer is called, so the callback is in place even if the result comes
    // back at once.
    RewardSuccessEvent = std::move(SuccessCallback);
    AD_Wrapper* ads = AD_Wrapper::instance.get();
    if (!ads) return;
    gw::Ref<AdManager> self(this);
    ads->ShowRewarded([self] {
        // The manager is looked up again when the result arrives, and nothing runs if it is gone.
        if (AdManager* kit = self.get()) kit->VideoWatchedSuccessfully(true);
    });
}

void AdManager::VideoWatchedSuccessfully(bool isRewarded) {
    if (!RewardSuccessEvent) return;
    // Taken out before the call, so a callback that asks for the next video keeps it.
    RewardVideoCallback done = std::move(RewardSuccessEvent);
    // A moved-from std::function has an unspecified state, so it is emptied explicitly. A second
    // report for the same video then stops at the check above and can't pay twice.
    RewardSuccessEvent = {};
    done(isRewarded);
}

void AdManager::ShowToast(std::string_view msg) {
    gw::Log::infof("Kit toast: {}", msg);
    if (ToastHandler* toast = ToastHandler::Instance.get()) toast->ShowToast(msg);
}

bool AdManager::isWifi_OR_Data_Availble() {
    const gw::NetworkReachability r = gw::Reachability::internetReachability();
    return r == gw::NetworkReachability::ReachableViaCarrierDataNetwork || r == gw::NetworkReachability::ReachableViaLocalAreaNetwork;
}

void AdManager::follow(const std::string& url, const char* usedKey, int rewardCoins) {
    gw::UrlOpener::OpenURL(url);
    // Marked as used as soon as the link is opened; nothing here waits for the player to come
    // back. Coins follow after kFollowCoinsDelay, and a reward of zero or less starts no
    // coroutine.
    gw::Settings::SetString(usedKey, "true");
    if (rewardCoins > 0) StartCoroutine(AddCoinsWithDelay(kFollowCoinsDelay, rewardCoins, RewardDescType::Sharing));
}

void AdManager::YoutubeSubscribe(int rewardCoins) { follow(Setup.YoutubeUrl, "YoutubeUsed", rewardCoins); }
void AdManager::TwitterFollow(int rewardCoins) { follow(Setup.TwitterUrl, "TwitterUsed", rewardCoins); }
void AdManager::FBLike(int rewardCoins) { follow(Setup.FacebookUrl, "FacebookUsed", rewardCoins); }
void AdManager::InstagramFollow(int rewardCoins) { follow(Setup.InstagramUrl, "InstagramUsed", rewardCoins); }

gw::Routine AdManager::AddCoinsWithDelay(float waitTime, int coins, RewardDescType TypeofDesc) {
    co_await gw::WaitForSeconds{waitTime};
    if (CallbacksController* callbacks = CallbacksController::instance.get())
        callbacks->AddCoins(coins, int(TypeofDesc), int(RewardType::Coins));
    else
        CallbacksController::Credit(coins);
}

// The stored addresses carry the store's "/store/apps/dev?id=" and the site's "/privacy-policy/".
void AdManager::ShowMoreGames() { gw::UrlOpener::OpenURL(Setup.MoreGamesUrl); }

void AdManager::PrivayPolicyClick() { gw::UrlOpener::OpenURL(Setup.PrivacyPolicyUrl); }

// The market scheme is an Android store link, resolved on the device from the application id.
void AdManager::OpenStorePage() { gw::UrlOpener::OpenURL("market://details?id=" + Setup.ApplicationId); }

void AdManager::ShowRatePopUp() {
    gw::Log::info("Kit opens RatePage");
    if (RatePage* page = RatePage::instance.get()) page->Open();
}

void AdManager::ShowSharePopUp() {
    gw::Log::info("Kit opens SharePage");
    if (SharePage* page = SharePage::instance.get()) page->Open();
}

void AdManager::Share(int) {
    if (NativeShareHandler* share = NativeShareHandler::Instance.get()) share->NativeShareLink();
}

void AdManager::ShowSocialBtns() {
    if (SocialBtnsController* panel = SocialBtnsController::instance.get()) panel->Open();
}

void AdManager::HideSocialBtns() {
    if (SocialBtnsController* panel = SocialBtnsController::instance.get()) panel->Close();
}

void AdManager::openPage(std::string_view page) { gw::Log::infof("Kit opens {} (not in this build)", page); }

void AdManager::laterPart(std::string_view what) { gw::Log::tracef("Kit: {} is not in this build", what); }
