/*
 * Shows full-screen ads one at a time behind an overlay that stops game time, and places banners,
 * with units found by key. A show call plays the ad already held in its record, or loads one and
 * plays it when it lands; after it closes, the same slot is refilled without showing. isWaiting
 * ties the parts together: it is set when an ad or a reward wait begins, ad events clear it, and
 * the ShowWait coroutine then restores the time scale, hides the overlay and runs the reward
 * callbacks. Admob_Start leads to Init, which starts the network.
 */
#include "game/ads/adapters/AdmobSplash.h"

#include <algorithm>

#include "engine/ads/HouseAdNetwork.h"
#include "engine/device/Device.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteFactory.h"
#include "engine/ui/Text.h"
#include "game/ads/AD_Wrapper.h"

using gw::AdError;
using gw::AdFormat;
using gw::AdNetwork;
using gw::Log;

namespace {

// The phone build stands for Android; every other platform takes the iOS id.
template <class R>
std::string unitId(const R& r) {
    const std::string& id = gw::Device::isMobile() ? r.android : r.ios;
    const auto first = id.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return {};
    // The end is inclusive, hence the + 1: for " ab \n" the first kept index is 1 and the last is
    // 2, so substr(1, 2) gives "ab".
    return id.substr(first, id.find_last_not_of(" \t\r\n") - first + 1);
}

template <class R>
const R* findKey(const std::vector<R>& list, AdKeys key, size_t& index) {
    auto it = std::find_if(list.begin(), list.end(), [key](const R& r) { return r.key == key; });
    // With no match the index equals list.size(), so callers use it only after a non-null result.
    // When two records share a key, the first one wins.
    index = size_t(it - list.begin());
    return it == list.end() ? nullptr : &*it;
}

void drop(AdmobSplash::FullScreenAdPtr& ad) {
    if (!ad) return;
    ad->Destroy();
    ad.reset();
}

AdNetwork* network() {
    AdNetwork* n = AdNetwork::current();
    if (!n) Log::error("AdmobSplash: no ad network is installed");
    return n;
}

}  // namespace

void AdmobSplash::Awake() {
    // The first adapter stays registered. A later one removes its own object and returns before it
    // can replace Single() or build a second overlay.
    if (AdmobSplash* earlier = Single(); earlier && earlier != this) {
        Destroy(gameObject());
        return;
    }
    Single(this);
    DontDestroyOnLoad(gameObject());
    if (!adWait) buildWaitOverlay();
}

void AdmobSplash::OnDestroy() {
    if (appStateSubscription_)
        if (AdNetwork* n = AdNetwork::current()) n->UnsubscribeAppState(appStateSubscription_);
    appStateSubscription_ = 0;
    // overlayCanvas_ is set only for an overlay built here. That canvas was kept across scene
    // loads, so it has to be destroyed by hand; an overlay supplied by the scene is left alone.
    if (gw::GameObject* c = overlayCanvas_.get()) Destroy(c);
    // An ad closing after this must not leave the game stopped.
    if (isWaiting) gw::Time::timeScale(timeScaleBefore_);
}

// Just under the house ads' canvas: over every page of the game, so nothing
// underneath takes a touch, and under the ad so its close button does.
void AdmobSplash::buildWaitOverlay() {
    gw::RectTransform* root = gw::RectTransform::Create("AdWaitCanvas");
    gw::GameObject* canvas = root->gameObject();
    canvas->AddComponent<gw::Canvas>()->sortingOrder = gw::HouseAdNetwork::kCanvasOrder - 1;
    canvas->AddComponent<gw::CanvasScaler>();
    canvas->AddComponent<gw::GraphicRaycaster>();
    DontDestroyOnLoad(canvas);
    overlayCanvas_ = canvas;

    gw::RectTransform* page = gw::RectTransform::Create("AdWait", canvas);
    page->stretchToParent();
    page->gameObject()->AddComponent<gw::Image>()->color = gw::Color(0, 0, 0, 0.75f);
    gw::RectTransform* spinner = gw::RectTransform::Create("AdWaitIcon", page->gameObject());
    spinner->sizeDelta = {96, 96};
    auto* ring = spinner->gameObject()->AddComponent<gw::Image>();
    ring->sprite = gw::SpriteFactory::ring(96, 10, gw::Color(1, 1, 1, 0.9f));
    ring->raycastTarget = false;
    gw::RectTransform* line = gw::RectTransform::Create("AdWaitText", page->gameObject());
    line->sizeDelta = {900, 60};
    line->anchoredPosition({0, -110});
    auto* text = line->gameObject()->AddComponent<gw::Text>();
    text->fontSize = 32;
    text->color = gw::Color::white();
    text->alignment = gw::TextAnchor::MiddleCenter;
    text->raycastTarget = false;

    adWait = page->gameObject();
    icon = spinner;
    adText = text;
    page->gameObject()->SetActive(false);
}

void AdmobSplash::setAdText(const std::string& s) {
    if (gw::Text* t = adText.get()) t->text = s;
}

// adsDelay is a point in time, not a length. If an overlay closes at 40 s, it becomes 45: a
// request at 44.9 is refused and one at 45 goes through, since the comparison is strict.
bool AdmobSplash::delayed() const { return adsDelay > gw::Time::time(); }

void AdmobSplash::pauseGame() {
    // Callers set isWaiting after this call. In the other order the current scale, say 1.5, would
    // not be recorded and ShowWait would give back an older one.
    if (!isWaiting) timeScaleBefore_ = gw::Time::timeScale();
    gw::Time::timeScale(0);
}

// ---- Start ----

void AdmobSplash::Admob_Start() {
    // The handlers below touch components and UI, so events are asked for on the main thread
    // before Init starts the network half a second later.
    if (AdNetwork* n = network()) n->RaiseAdEventsOnMainThread(true);
    InvokeAfter(0.5f, [this] { Init(); });
}

void AdmobSplash::Init() {
    if (gw::GameObject* w = adWait.get()) w->SetActive(false);
    setAdText("");
    Log::info("初始化AD...");
    // The desktop player runs without the ad SDK, as the Windows player does.
    if (gw::Device::kind() == gw::DeviceKind::Desktop) {
        Log::info("Windows平台关闭开屏广告");
        return;
    }
    AdNetwork* n = network();
    if (!n) return;
    // Network answers may come after the adapter is gone, so callbacks hold a Ref and test it
    // instead of capturing this.
    gw::Ref<AdmobSplash> self(this);
    n->Initialize([self] {
        AdmobSplash* me = self.get();
        if (!me) return;
        Log::info("AD初始化完成 ★★★");
        if (AdNetwork* net = AdNetwork::current())
            me->appStateSubscription_ = net->SubscribeAppState([self](gw::AppState s) {
                if (AdmobSplash* m = self.get()) m->OnAppStateChanged(s);
            });
        if (AD_Wrapper* facade = AD_Wrapper::instance.get()) facade->LoadFirebase();
        me->Preload();
    });
}

void AdmobSplash::Preload() {
    for (size_t i = 0; i < rewards.size(); ++i)
        if (rewards[i].preload) LoadRewardedAd(i, false);
    for (size_t i = 0; i < inserts.size(); ++i)
        if (inserts[i].preload) LoadInterstitial(i, false);
}

// True means that a reward unit with this key is configured. Whether an ad is loaded is not
// considered; ShowReward loads one when the slot is empty.
bool AdmobSplash::isRewardedAdAvailable(AdKeys key) const {
    size_t i;
    if (findKey(rewards, key, i)) return true;
    Log::errorf("没有找到激励：{}", adKeyName(key));
    return false;
}

void AdmobSplash::OnAppStateChanged(gw::AppState state) {
    // Closing an ad can bring the app to the foreground as well; requestPaused turns such a call
    // away while isWaiting is set or the delay runs.
    if (state == gw::AppState::Foreground) ShowAppOpen(AdKeys::key1);
}

// ---- App-open and interstitial ----

// What tells the two formats apart; both pause the game only once the show starts.
struct AdmobSplash::PausedFormat {
    AdFormat format;
    const char* missing;  // followed by the key's name
    const char* loadFailed;  // followed by the error's text
    bool logResponse;
    const char* closed;  // or null
    const char* showFailed;
};

namespace {
// Load callbacks and ad handlers keep a reference to these descriptors, so they must have static
// lifetime; a temporary one would dangle by the time the network answers.
const AdmobSplash::PausedFormat kAppOpen{AdFormat::AppOpen, "没有找到开屏广告：", "+++OpenAd error : ", false,
                                         "+++OpenAd OnAdFullScreenContentClosed", "+++OpenAd OnAdFullScreenContentFailed"};
const AdmobSplash::PausedFormat kInterstitial{AdFormat::Interstitial, "No interstitial found：",
                                              "interstitial ad failed to load an ad with error : ", true, nullptr, nullptr};
}  // namespace

template <class R>
void AdmobSplash::requestPaused(std::vector<R> AdmobSplash::*list, FullScreenAdPtr R::*field, AdKeys key,
                                const PausedFormat& f) {
    if (isWaiting || delayed()) return;
    size_t i;
    if (!findKey(this->*list, key, i)) {
        Log::error(f.missing + adKeyName(key));
        return;
    }
    if ((this->*list)[i].*field)
        playPaused((this->*list)[i].*field);
    else
        loadPaused(list, field, i, true, f);
}

template <class R>
void AdmobSplash::loadPaused(std::vector<R> AdmobSplash::*list, FullScreenAdPtr R::*field, size_t index, bool show,
                             const PausedFormat& f) {
    drop((this->*list)[index].*field);
    AdNetwork* n = AdNetwork::started("AdmobSplash");
    if (!n) return;
    gw::Ref<AdmobSplash> self(this);
    n->Load(f.format, unitId((this->*list)[index]), [self, list, field, index, show, &f](FullScreenAdPtr ad, std::optional<AdError> error) {
        AdmobSplash* me = self.get();
        if (!me || index >= (me->*list).size()) return;
        if (error || !ad) {
            me->isWaiting = false;
            Log::error(f.loadFailed + (error ? error->message : std::string()));
            return;
        }
        if (f.logResponse) Log::infof("Interstitial ad loaded with response : {}", ad->GetResponseInfo());
        (me->*list)[index].*field = ad;
        // Closing and failing to show end the same way: clearing isWaiting lets ShowWait finish,
        // then the slot is refilled for the next request with show set to false.
        auto ended = [self, list, field, index, &f](const char* line) {
            if (line) Log::info(line);
            AdmobSplash* m = self.get();
            if (!m) return;
            m->isWaiting = false;
            m->loadPaused(list, field, index, false, f);
        };
        ad->OnAdFullScreenContentClosed = [ended, &f] { ended(f.closed); };
        ad->OnAdFullScreenContentFailed = [ended, &f](AdError) { ended(f.showFailed); };
        // Playing comes last, so the handlers are in place before Show can raise an event.
        if (show) me->playPaused((me->*list)[index].*field);
    });
}

void AdmobSplash::playPaused(const FullScreenAdPtr& ad) {
    // A second load for the same request may land while the first ad shows.
    if (isWaiting) return;
    if (!ad || !ad->CanShowAd()) {
        isWaiting = false;
        return;
    }
    // The order matters: pauseGame records the scale while isWaiting is still false, and ShowWait
    // would leave its loop at once if it started before the flag was set.
    pauseGame();
    isWaiting = true;
    StartCoroutine(ShowWait());
    ad->Show();
}

void AdmobSplash::ShowAppOpen(AdKeys key) { requestPaused(&AdmobSplash::opens, &IAppOpen::openAd, key, kAppOpen); }
void AdmobSplash::LoadAppOpen(size_t open, bool show) { loadPaused(&AdmobSplash::opens, &IAppOpen::openAd, open, show, kAppOpen); }
void AdmobSplash::PlayAppOpen(size_t open) { playPaused(opens[open].openAd); }

void AdmobSplash::ShowInterstitial(AdKeys key, const std::string&) {
    Log::tracef("ShowInterstitial isWaiting={} adsDelay={}", isWaiting, adsDelay);
    requestPaused(&AdmobSplash::inserts, &IInterstitial::insertAd, key, kInterstitial);
}
void AdmobSplash::LoadInterstitial(size_t insert, bool show) {
    loadPaused(&AdmobSplash::inserts, &IInterstitial::insertAd, insert, show, kInterstitial);
}
void AdmobSplash::PlayInsert(size_t insert) { playPaused(inserts[insert].insertAd); }

// ---- Rewarded ----

void AdmobSplash::ShowReward(AdKeys key, Action action, Failed failed, const std::string&) {
    // Outside the phone build the reward is granted at once, with no ad, no pause and no use of
    // failed.
    if (!gw::Device::isMobile()) {
        if (action) action();
        return;
    }
    // A request made during another wait is ignored, and an unknown key is only logged; in both
    // cases neither callback runs.
    if (isWaiting) return;
    size_t i;
    const IReward* r = findKey(rewards, key, i);
    if (!r) {
        Log::errorf("没有找到激励：{}", adKeyName(key));
        return;
    }
    successAction = std::move(action);
    failedAction = std::move(failed);
    isSuccess = false;
    // The overlay goes up before loading begins, unlike in playPaused, so it covers the load as
    // well as the ad. delayed() is not consulted for rewards.
    pauseGame();
    isWaiting = true;
    StartCoroutine(ShowWait());
    if (r->rewardedAd)
        PlayReward(i);
    else
        LoadRewardedAd(i, true);
}

void AdmobSplash::PlayReward(size_t index) {
    const FullScreenAdPtr& ad = rewards[index].rewardedAd;
    if (!ad || !ad->CanShowAd()) {
        setAdText("Rewarded ad is not ready yet.");
        isWaiting = false;
        isSuccess = false;
        return;
    }
    gw::Ref<AdmobSplash> self(this);
    // Earning the reward only sets a flag. The success action waits for ShowWait, which runs it
    // after the ad has closed and game time is back.
    ad->Show([self](gw::AdReward) {
        if (AdmobSplash* me = self.get()) me->isSuccess = true;
    });
}

void AdmobSplash::LoadRewardedAd(size_t index, bool show) {
    drop(rewards[index].rewardedAd);
    AdNetwork* n = AdNetwork::started("AdmobSplash");
    if (!n) {
        // Without a network the overlay would wait for ever.
        if (show) {
            setAdText("No Ads");
            isWaiting = isSuccess = false;
        }
        return;
    }
    gw::Ref<AdmobSplash> self(this);
    n->Load(AdFormat::Rewarded, unitId(rewards[index]), [self, index, show](FullScreenAdPtr ad, std::optional<AdError> error) {
        AdmobSplash* me = self.get();
        if (!me || index >= me->rewards.size()) return;
        if (error || !ad) {
            me->setAdText("No Ads");
            me->isWaiting = me->isSuccess = false;
            Log::errorf("Rewarded ad failed to load an ad with error : {}", error ? error->message : std::string());
            return;
        }
        Log::infof("Rewarded ad loaded with response : {}", ad->GetResponseInfo());
        me->rewards[index].rewardedAd = ad;
        // isSuccess is left as it is: true if the reward came before the close, false if the
        // player left early, which decides the callback in ShowWait.
        ad->OnAdFullScreenContentClosed = [self, index] {
            AdmobSplash* m = self.get();
            if (!m) return;
            m->isWaiting = false;
            m->LoadRewardedAd(index, false);
        };
        ad->OnAdFullScreenContentFailed = [self, index](AdError e) {
            AdmobSplash* m = self.get();
            if (!m) return;
            m->setAdText("No Ads");
            m->isWaiting = m->isSuccess = false;
            Log::errorf("Rewarded ad failed to open full screen content with error : {}", e.message);
            m->LoadRewardedAd(index, false);
        };
        if (show) me->PlayReward(index);
    });
}

// ---- The wait overlay ----

gw::Routine AdmobSplash::ShowWait() {
    if (gw::GameObject* w = adWait.get()) w->SetActive(true);
    Log::info("*** Show Wait UI ***");
    setAdText("");
    // Game time stands still here, so the waits use real time. Ten degrees every 0.1 s makes a
    // full turn in about 3.6 s.
    while (isWaiting) {
        if (gw::Transform* t = icon.get()) t->Rotate(glm::vec3(0, 0, -10));
        co_await gw::WaitForSecondsRealtime{0.1f};
    }
    if (gw::Text* t = adText.get(); t && !t->text.empty()) co_await gw::WaitForSecondsRealtime{1};
    gw::Time::timeScale(timeScaleBefore_);
    co_await gw::WaitForEndOfFrame{};
    adsDelay = gw::Time::time() + 5;
    if (gw::GameObject* w = adWait.get()) w->SetActive(false);
    Log::info("*** Close Wait UI ***");
    setAdText("");
    if (isSuccess) {
        // std::exchange empties the member before the call, so an action that starts another
        // ShowReward does not have its new callback cleared afterwards.
        if (Action a = std::exchange(successAction, {})) a();
    } else {
        if (Failed f = std::exchange(failedAction, {})) f("");
    }
}

// ---- Banners ----

void AdmobSplash::ShowBanner(AdKeys key, gw::AdSize size) {
    size_t i;
    if (!findKey(banners, key, i)) {
        Log::errorf("没有找到Banner：{}", adKeyName(key));
        return;
    }
    IBanner& r = banners[i];
    if (r.bannerView) {
        // An existing view is shown again with the size it was created with; the size argument
        // matters only for a new view.
        r.bannerView->Show();
        return;
    }
    AdNetwork* n = AdNetwork::started("AdmobSplash");
    if (!n) return;
    r.bannerView = n->CreateBannerView(unitId(r), size, r.position);
    if (r.bannerView) r.bannerView->LoadAd();
}

// Hiding is destruction: the next show loads a new ad.
void AdmobSplash::HideBanner(AdKeys key) {
    for (IBanner& r : banners)
        if (r.key == key && r.bannerView) {
            r.bannerView->Destroy();
            r.bannerView.reset();
        }
}

void AdmobSplash::HideAllBanner() {
    for (const IBanner& r : banners) HideBanner(r.key);
}

void AdmobSplash::ShowCustomAd(AdKeys) { Log::error("AdmobSplash::ShowCustomAd is not implemented"); }
void AdmobSplash::HideCustomAd(AdKeys) { Log::error("AdmobSplash::HideCustomAd is not implemented"); }
void AdmobSplash::HideAllCustomAd() { Log::error("AdmobSplash::HideAllCustomAd is not implemented"); }
