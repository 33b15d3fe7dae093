/*
 * Gathers consent, remote switches, promotion kit values, reminders and analytics into text
 * blocks, and runs the load and show cycle of the entries in Units. Refresh rebuilds the blocks
 * from static functions that return plain strings, at start and then about once a second. Ad work
 * runs beside that: LoadUnit sends a request, its callbacks report through settle, and
 * showUnitStates writes the resulting state to the screen. Those callbacks hold a gw::Ref and an
 * index instead of pointers to the page or unit, since an answer may arrive after the page is
 * gone.
 */
#include "game/promo/AdsCheckPage.h"

#include <algorithm>
#include <chrono>

#include <fmt/format.h>

#include "engine/core/SceneManager.h"
#include "engine/device/DeviceClock.h"
#include "engine/device/LocalNotifications.h"
#include "engine/services/AnalyticsService.h"
#include "engine/services/ConsentService.h"
#include "engine/services/Services.h"
#include "engine/ui/Text.h"
#include "game/ads/RemoteConfigHandler.h"
#include "game/promo/AdManager.h"
#include "game/promo/xml/XMLReader.h"

namespace {

const char* onOff(bool on) { return on ? "on" : "off"; }

// Joins the values with underscores, so 3, 1, 2 becomes 3_1_2. An empty list reads (none), which
// tells it apart from a blank field.
std::string numbers(const std::vector<int>& list) {
    std::string out;
    for (int v : list) out += (out.empty() ? "" : "_") + std::to_string(v);
    return out.empty() ? "(none)" : out;
}

// One digit a switch entry, entry k at place k, as the document writes them.
template <class Entry>
std::string flags(const std::vector<Entry>& entries) {
    std::string out;
    // Active, inactive, active gives 101.
    for (const Entry& e : entries) out += e.IsActive ? '1' : '0';
    return out;
}

const char* consentStatusName(gw::ConsentStatus s) {
    switch (s) {
        case gw::ConsentStatus::NotRequired: return "not required";
        case gw::ConsentStatus::Required: return "required";
        case gw::ConsentStatus::Obtained: return "obtained";
        default: return "unknown";
    }
}

}  // namespace

void AdsCheckPage::Start() { Refresh(); }

// Real time: a full-screen ad stops game time, and the page should follow it.
void AdsCheckPage::Update() {
    // Refresh counts the next deadline from the current time, so a long pause is followed by one
    // refresh, not a series that catches up.
    if (gw::Time::realtimeSinceStartup() >= nextRefresh_) Refresh();
}

void AdsCheckPage::OnDestroy() {
    // The page's own ads go with it; a banner would otherwise stay on screen.
    for (Unit& u : Units) {
        if (u.view) u.view->Destroy();
        // A full-screen load still under way has no ad here yet; its callback in LoadUnit finds
        // the page gone and destroys the ad itself.
        if (u.ad) u.ad->Destroy();
    }
}

// Logs and gives null when the index is out of range, so callers must test the result.
AdsCheckPage::Unit* AdsCheckPage::unit(int index) {
    if (index < 0 || size_t(index) >= Units.size()) {
        gw::Log::errorf("AdsCheckPage: there is no ad unit {}", index);
        return nullptr;
    }
    return &Units[size_t(index)];
}

// Ends a load attempt or a full-screen showing by recording its outcome and redrawing the states.
// Leaving out the error wipes the message of an earlier failure.
void AdsCheckPage::settle(int index, UnitState state, std::string error) {
    Unit* u = unit(index);
    if (!u) return;
    u->state = state;
    u->error = std::move(error);
    showUnitStates();
}

void AdsCheckPage::LoadUnit(int index) {
    Unit* u = unit(index);
    // Only NotLoaded and Failed units go on, so repeated clicks cannot start a second request or
    // replace a loaded ad.
    if (!u || u->state == UnitState::Loading || u->state == UnitState::Loaded) return;
    gw::AdNetwork* network = gw::AdNetwork::started("AdsCheckPage");
    if (!network) {
        // The unit is NotLoaded here, not Failed, as no request was made; a later click can try
        // again.
        settle(index, UnitState::NotLoaded, "the ad SDK has not started");
        return;
    }
    gw::Log::infof("AdsCheckPage: loading {}", u->id);
    const gw::Ref<AdsCheckPage> self(this);
    // Set before the request goes out: a callback that ran during the request would otherwise have
    // its result overwritten with Loading.
    u->state = UnitState::Loading;
    u->error.clear();
    if (u->banner) {
        // A failed banner keeps its view, so a retry destroys that one before the pointer is
        // replaced.
        if (u->view) u->view->Destroy();
        u->view = network->CreateBannerView(u->id, u->size, u->position);
        u->view->OnBannerAdLoaded = [self, index] {
            if (AdsCheckPage* page = self.get()) page->settle(index, UnitState::Loaded);
        };
        u->view->OnBannerAdLoadFailed = [self, index](gw::AdError e) {
            if (AdsCheckPage* page = self.get()) page->settle(index, UnitState::Failed, fmt::format("{}: {}", e.code, e.message));
        };
        u->view->LoadAd();
    } else {
        network->Load(u->format, u->id, [self, index](gw::AdNetwork::FullScreenAdPtr ad, std::optional<gw::AdError> e) {
            AdsCheckPage* page = self.get();
            if (!page) {
                // No unit is left to own the ad, so it is destroyed on arrival.
                if (ad) ad->Destroy();
                return;
            }
            if (e) {
                page->settle(index, UnitState::Failed, fmt::format("{}: {}", e->code, e->message));
                return;
            }
            // A shown ad is used up: the unit is empty again once it closes.
            ad->OnAdFullScreenContentClosed = [self, index] {
                if (AdsCheckPage* p = self.get()) {
                    p->Units[size_t(index)].ad.reset();
                    p->settle(index, UnitState::NotLoaded);
                }
            };
            ad->OnAdFullScreenContentFailed = [self, index](gw::AdError err) {
                if (AdsCheckPage* p = self.get()) {
                    p->Units[size_t(index)].ad.reset();
                    p->settle(index, UnitState::Failed, fmt::format("{}: {}", err.code, err.message));
                }
            };
            // The handlers above are attached first, because ad must not be used once it is moved
            // into the unit.
            page->Units[size_t(index)].ad = std::move(ad);
            page->settle(index, UnitState::Loaded);
        });
    }
    showUnitStates();
}

void AdsCheckPage::ShowUnit(int index) {
    Unit* u = unit(index);
    if (!u) return;
    if (u->state != UnitState::Loaded) {
        gw::Log::infof("AdsCheckPage: {} is not loaded", u->id);
        return;
    }
    if (u->banner) {
        // Toggling leaves the state at Loaded, so a hidden banner can be shown again without a new
        // request.
        if (u->view->isShown())
            u->view->Hide();
        else
            u->view->Show();
    } else if (u->ad && u->ad->CanShowAd()) {
        // The reward is only logged, nothing is credited. The id is captured by copy, so the
        // handler needs neither the page nor the unit.
        u->ad->Show([id = u->id](gw::AdReward r) { gw::Log::infof("AdsCheckPage: {} earned {} {}", id, r.amount, r.type); });
    }
    showUnitStates();
}

void AdsCheckPage::BackClick() { gw::SceneManager::LoadScene("MenuSample"); }

const char* AdsCheckPage::StateName(UnitState state) {
    switch (state) {
        case UnitState::Loading: return "loading";
        case UnitState::Loaded: return "loaded";
        case UnitState::Failed: return "failed";
        default: return "not loaded";
    }
}

void AdsCheckPage::showUnitStates() {
    for (const Unit& u : Units) {
        gw::Text* t = u.StateTxt.get();
        if (!t) continue;
        std::string line = StateName(u.state);
        // LoadUnit stores the view before a banner can become Loaded, so there is one to ask here.
        if (u.banner && u.state == UnitState::Loaded) line += u.view->isShown() ? ", shown" : ", hidden";
        if (!u.error.empty()) line += " (" + u.error + ")";
        t->text = line;
    }
}

// The two halves are independent: without a consent service the ad SDK line is still written.
std::string AdsCheckPage::ConsentLines() {
    std::string out;
    if (gw::Services* s = gw::Services::current()) {
        const gw::ConsentService& c = s->consent();
        const std::string choice = c.storedChoice();
        out = fmt::format("Consent: {}\nChoice: {}\nPersonalised ads: {}\n", consentStatusName(c.status()),
                          choice.empty() ? "none stored" : choice, c.canPersonaliseAds() ? "yes" : "no");
    } else {
        out = "Consent: no consent service\n";
    }
    const gw::AdNetwork* n = gw::AdNetwork::current();
    out += fmt::format("Ad SDK: {}", !n ? "no network" : n->initialized() ? "started" : "not started");
    return out;
}

std::string AdsCheckPage::SwitchLines() {
    const RemoteConfigHandler* r = RemoteConfigHandler::Instance.get();
    if (!r) return "No remote switches in the scene";
    return fmt::format(
        "BannerAd {}\nInterstitialAd {}\nInterstitialAd_Short {}\nRewardedAd {}\nRewardedInterstitialAd {}\nAppOpenAd {}\n"
        "MRECAd {}\nHeavyAds {}\nValues: {}",
        onOff(r->BannerAd), onOff(r->InterstitialAd), onOff(r->InterstitialAd_Short), onOff(r->RewardedAd),
        onOff(r->RewardedInterstitialAd), onOff(r->AppOpenAd), onOff(r->MRECAd), onOff(r->HeavyAds),
        r->isInitialized ? "fetched" : "the scene's");
}

// For the values passed through onOff only 1 counts as on; a 2 would read off.
std::string AdsCheckPage::DocumentLines() {
    const AdManager* kit = AdManager::instance.get();
    if (!kit) return "No promotion kit";
    const Ad_Configs& c = kit->M_Ad_Configs;
    // May be null although the kit exists; the page then reports the reader as not done.
    const XMLReader* reader = XMLReader::Instance.get();
    return fmt::format(
        "Reader done: {}\nVersion: live {}, local {}\nRotation: ads {}, videos {}, banners {}\nPriority: {}\n"
        "Actions (pages): {}\nBanner pages: {}\nAds {}, menu ad {}, native {}, ad break {}\nAd delay {} s from level {}\n"
        "Rate in {}, share in {}\nGift in {}, unlock after {} / {}",
        reader && reader->IsXmlDataLoaded ? "yes" : "no", c.LiveVersion, c.LocalVersion, numbers(c.RotationAdsList),
        numbers(c.RotationVideoAdsList), numbers(c.RotationBannerAdsList), numbers(c.AdPriorityList), flags(c.M_Ad_ButtonAction),
        flags(c.M_Ad_BannerAtPage), onOff(c.IsAdsOn == 1), onOff(c.IsMenuAdOn == 1), onOff(c.IsNativeAdOn == 1),
        onOff(c.IsRwdAdBreakEnabled == 1), c.AdDelay, c.AdStartFromlvl, numbers(c.RatingPopInLevels),
        numbers(c.SharingPopInLevels), numbers(c.GiftPopInLevels), numbers(c.WatchToUnlockPopList_LC),
        numbers(c.WatchToUnlockPopList_LF));
}

std::string AdsCheckPage::NotificationLines() {
    const std::vector<gw::LocalNotification> all = gw::LocalNotifications::scheduled();
    if (all.empty()) return "None scheduled";
    const int64_t now =
        std::chrono::duration_cast<std::chrono::seconds>(gw::DeviceClock::now().time_since_epoch()).count();
    std::string out;
    for (const gw::LocalNotification& n : all) {
        // An overdue reminder counts as 0 seconds, not a negative time. With 3725 seconds left the
        // line reads 1h 02m: 3725 / 3600 is 1, and the remaining 125 / 60 is 2.
        const int64_t left = std::max<int64_t>(0, n.dueAt - now);
        out += fmt::format("{}#{} in {}h {:02}m: {}", out.empty() ? "" : "\n", n.id, left / 3600, left % 3600 / 60, n.title);
    }
    return out;
}

std::string AdsCheckPage::AnalyticsLines(size_t newest) {
    gw::Services* s = gw::Services::current();
    if (!s) return "No analytics service";
    const std::vector<gw::AnalyticsEvent> events = s->analytics().readJournal();
    if (events.empty()) return "No events yet";
    std::string out;
    // With 10 events and newest at 7 the loop starts at index 3. The sizes are compared first
    // because they are unsigned: 5 - 7 would wrap to a huge number and nothing would be listed.
    for (size_t i = events.size() > newest ? events.size() - newest : 0; i < events.size(); ++i) {
        const gw::AnalyticsEvent& e = events[i];
        std::string params;
        for (const auto& [k, v] : e.parameters) params += fmt::format(" {}={}", k, v);
        // The clock time of an ISO stamp is enough on a page read while testing.
        const std::string time = e.time.size() >= 19 ? e.time.substr(11, 8) : e.time;
        out += fmt::format("{}{} {}{}", out.empty() ? "" : "\n", time, e.name, params);
    }
    return out;
}

void AdsCheckPage::Refresh() {
    nextRefresh_ = gw::Time::realtimeSinceStartup() + kRefreshSeconds;
    const auto put = [](const gw::Ref<gw::Text>& t, std::string s) {
        if (gw::Text* text = t.get()) text->text = std::move(s);
    };
    put(ConsentTxt, ConsentLines());
    put(SwitchesTxt, SwitchLines());
    put(DocumentTxt, DocumentLines());
    put(NotificationsTxt, NotificationLines());
    put(AnalyticsTxt, AnalyticsLines(kJournalLines));
    showUnitStates();
}
