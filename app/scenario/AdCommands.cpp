// Scenario commands that drive the desktop's ad network, the consent form and
// the app's place on screen: the ad's close button is pressed as a finger would, and
// backgrounding goes through the same notifications a window's focus and
// minimising raise.
#include <fmt/format.h>

#include "app/scenario/ScenarioRunner.h"
#include "content/kit/PromoPosters.h"
#include "engine/ads/HouseAdNetwork.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/device/LocalNotifications.h"
#include "engine/services/ConsentForm.h"
#include "engine/services/ConsentService.h"
#include "engine/services/Services.h"
#include "game/promo/AdManager.h"
#include "game/promo/xml/XMLReader.h"

namespace gw {
namespace {

using Outcome = ScenarioRunner::Outcome;
using Line = ScenarioRunner::Line;

HouseAdNetwork* network(ScenarioRunner& r) { return r.engine().system<HouseAdNetwork>(); }

Outcome adClose(ScenarioRunner& r, const Line&) {
    HouseAdNetwork* n = network(r);
    if (!n) return Outcome::failed("expected an ad to close, got no ad network");
    if (!n->fullScreenShowing()) return Outcome::failed("expected an ad to close, got none showing");
    GameObject* close = n->closeButton();
    if (!close) return Outcome::failed("expected an ad to close, got one that cannot be closed yet");
    return r.tap(close->name);
}

Outcome adFail(ScenarioRunner& r, const Line&) {
    HouseAdNetwork* n = network(r);
    if (!n) return Outcome::failed("expected an ad network, got none");
    n->failNextLoad();
    return Outcome::ok();
}

bool fillArgs(const Line& l, float& fill) { return ScenarioRunner::parseFloat(l.args[0], 0, 1, fill); }

Outcome adFill(ScenarioRunner& r, const Line& l) {
    float fill = 1;
    fillArgs(l, fill);
    HouseAdNetwork* n = network(r);
    if (!n) return Outcome::failed("expected an ad network, got none");
    n->fillEveryUnit(fill);
    return Outcome::ok();
}

// A banner (bottom strip) or medium rectangle (top left) of the unit, kept
// for the rest of the run.
Outcome showBanner(ScenarioRunner& r, AdNetwork& n, bool strip, const std::string& unit) {
    static std::vector<std::shared_ptr<BannerView>> views;
    auto view = n.CreateBannerView(unit, strip ? AdSize::Banner : AdSize::MediumRectangle,
                                   strip ? AdPosition::Bottom : AdPosition::TopLeft);
    auto error = std::make_shared<std::optional<AdError>>();
    view->OnBannerAdLoadFailed = [error](AdError e) { *error = std::move(e); };
    view->LoadAd();
    views.push_back(view);
    if (!r.runUntil([&] { return view->isLoaded() || error->has_value(); }, 60 * 60))
        return Outcome::failed(fmt::format("expected an answer for \"{}\", got none within a minute", unit));
    if (const auto& e = *error)
        return Outcome::failed(fmt::format("expected a banner for \"{}\", got error {}: {}", unit, e->code, e->message));
    return Outcome::ok();
}

// Loads a unit and shows its ad the way an adapter would, for QA and the
// pictures; a rewarded ad logs its reward.
Outcome adShow(ScenarioRunner& r, const Line& l) {
    const std::string& f = l.args[0].text;
    if (f == "banner" || f == "mrec") {
        AdNetwork* n = AdNetwork::current();
        if (!n) return Outcome::failed("expected an ad network, got none");
        return showBanner(r, *n, f == "banner", l.args[1].text);
    }
    const AdFormat format = f == "interstitial" ? AdFormat::Interstitial : f == "rewarded" ? AdFormat::Rewarded : AdFormat::AppOpen;
    AdNetwork* n = AdNetwork::current();
    if (!n) return Outcome::failed("expected an ad network, got none");
    // Shared: an answer that comes after the command gave up lands here, not on the stack.
    struct Answer {
        bool given = false;
        AdNetwork::FullScreenAdPtr ad;
        std::optional<AdError> error;
    };
    auto answer = std::make_shared<Answer>();
    n->Load(format, l.args[1].text, [answer](AdNetwork::FullScreenAdPtr a, std::optional<AdError> e) {
        *answer = {true, std::move(a), std::move(e)};
    });
    if (!r.runUntil([&] { return answer->given; }, 60 * 60))
        return Outcome::failed(fmt::format("expected an answer for \"{}\", got none within a minute", l.args[1].text));
    if (const auto& e = answer->error)
        return Outcome::failed(fmt::format("expected an ad for \"{}\", got error {}: {}", l.args[1].text, e->code, e->message));
    answer->ad->Show([](AdReward reward) { Log::infof("House ad reward earned: {} {}", reward.amount, reward.type); });
    r.engine().frame();
    return Outcome::ok();
}

// Answers the consent form as a player would, waiting for it to come up
// (a fresh install asks a frame or two after the launch).
Outcome consent(ScenarioRunner& r, const Line& l) {
    const std::string& answer = l.args[0].text;
    Services* services = Services::current();
    if (!services) return Outcome::failed("expected a consent form, got no consent service");
    if (!r.runUntil([&] { return services->consent().form() != nullptr; }, 10 * 60))
        return Outcome::failed("expected a consent form, got none within 10 s");
    return r.tap(answer == "accept" ? "ConsentMainPage/Btn_Consent" : "ConsentMainPage/Btn_DoNotConsent");
}

// Minimising a window loses its focus too; coming back restores both.
Outcome appState(ScenarioRunner& r, bool background) {
    Engine& e = r.engine();
    if (background) {
        e.raiseApplicationFocus(false);
        e.raiseApplicationPause(true);
    } else {
        e.raiseApplicationPause(false);
        e.raiseApplicationFocus(true);
    }
    e.frame();
    return Outcome::ok();
}

bool tileCount(const Line& l, int& tiles) { return ScenarioRunner::parseInt(l.args[0], 0, XMLReader::kMaxTiles, tiles); }

// What a promotion server's documents and pictures would bring: N tiles of
// other games, the menu picture and the exit picture, each with its link,
// handed over the way the reader hands its downloads.
Outcome promoPictures(ScenarioRunner&, const Line& l) {
    int tiles = 0;
    tileCount(l, tiles);
    AdManager* kit = AdManager::instance.get();
    if (!kit) return Outcome::failed("expected the promotion kit, got none");
    Ad_Configs& c = kit->M_Ad_Configs;
    c.MgImgLinkList.clear();
    c.MgLinkToList.clear();
    kit->MgImgList.clear();
    for (int n = 0; n < tiles; ++n) {
        c.MgImgLinkList.push_back(fmt::format("https://games.example/tile{}.png", n));
        c.MgLinkToList.push_back(fmt::format("https://games.example/game{}", n));
        kit->MgImgList.push_back(content::PromoPosters::poster(n, 512, 256));
    }
    c.MenuAdLinkTo = "https://games.example/menu-ad";
    c.ExitAdLinkTo = "https://games.example/exit-ad";
    kit->MenuAdTexture = content::PromoPosters::poster(1, 1024, 576);
    kit->ExitAdTexture = content::PromoPosters::poster(2, 800, 400);
    XMLReader::ShowPromotionPictures();
    return Outcome::ok();
}

// The desktop's kept schedule, as the device would list it.
Outcome expectNotifications(ScenarioRunner&, const Line& l) {
    int want = 0;
    ScenarioRunner::parseInt(l.args[0], want);
    const auto kept = LocalNotifications::scheduled();
    if (int(kept.size()) == want) return Outcome::ok();
    return Outcome::failed(fmt::format("expected {} notifications scheduled, got {}", want, kept.size()));
}

}  // namespace

void ScenarioRunner::registerAdCommands() {
    registerCommand("promo pictures", 1, 1, promoPictures, usage([](const Line& l) {
        int tiles;
        return tileCount(l, tiles);
    }, fmt::format("promo pictures takes a number of tiles within 0..{}", XMLReader::kMaxTiles)));
    registerCommand("expect notifications", 1, 1, expectNotifications, usage(wholeArgument, "expect notifications takes a count"));
    registerCommand("ad close", 0, 0, adClose);
    registerCommand("ad fail", 1, 1, adFail, usage([](const Line& l) { return isWord(l.args[0], {"next"}); }, "ad fail takes next: ad fail next"));
    registerCommand("ad show", 2, 2, adShow,
                    usage([](const Line& l) { return isWord(l.args[0], {"interstitial", "rewarded", "app_open", "banner", "mrec"}); },
                          "ad show takes interstitial, rewarded, app_open, banner or mrec and a unit id"));
    registerCommand("ad fill", 1, 1, adFill, usage([](const Line& l) {
        float fill;
        return fillArgs(l, fill);
    }, "ad fill takes a number within 0..1"));
    registerCommand("consent", 1, 1, consent,
                    usage([](const Line& l) { return isWord(l.args[0], {"accept", "decline"}); }, "consent takes accept or decline: consent accept"));
    registerCommand("app background", 0, 0, [](ScenarioRunner& r, const Line&) { return appState(r, true); });
    registerCommand("app foreground", 0, 0, [](ScenarioRunner& r, const Line&) { return appState(r, false); });
}

}  // namespace gw
