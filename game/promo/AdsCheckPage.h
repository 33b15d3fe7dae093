#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/ads/AdNetwork.h"
#include "engine/core/Core.h"

namespace gw {
class Text;
}

// The kit demo's page for developers: what the ad layer and the kit have
// decided (consent, remote switches, the common document's values), every
// ad unit with buttons to load and show it, the scheduled reminders and the
// newest analytics events. It reads everything and changes nothing but the
// ads it loads itself, which it tracks from their callbacks.
class AdsCheckPage : public gw::Behaviour {
    GW_COMPONENT(AdsCheckPage, gw::Behaviour)
public:
    enum class UnitState { NotLoaded, Loading, Loaded, Failed };

    struct Unit {
        std::string id;
        bool banner = false;
        gw::AdFormat format = gw::AdFormat::Interstitial;  // full-screen units
        gw::AdSize size = gw::AdSize::Banner;              // banners
        gw::AdPosition position = gw::AdPosition::Bottom;
        gw::Ref<gw::Text> StateTxt;
        UnitState state = UnitState::NotLoaded;
        std::string error;
        gw::AdNetwork::FullScreenAdPtr ad;
        std::shared_ptr<gw::BannerView> view;
    };

    static constexpr float kRefreshSeconds = 1;
    static constexpr size_t kJournalLines = 7;

    std::vector<Unit> Units;
    gw::Ref<gw::Text> ConsentTxt;
    gw::Ref<gw::Text> SwitchesTxt;
    gw::Ref<gw::Text> DocumentTxt;
    gw::Ref<gw::Text> NotificationsTxt;
    gw::Ref<gw::Text> AnalyticsTxt;

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void LoadUnit(int index);
    // Shows a loaded full-screen ad; shows or hides a loaded banner.
    void ShowUnit(int index);
    void BackClick();
    void Refresh();

    static const char* StateName(UnitState state);
    // The page's texts, from what the game holds now.
    static std::string ConsentLines();
    static std::string SwitchLines();
    static std::string DocumentLines();
    static std::string NotificationLines();
    static std::string AnalyticsLines(size_t newest);

    static void Operations(gw::OperationList<AdsCheckPage>& ops) {
        ops("LoadUnit", &AdsCheckPage::LoadUnit)("ShowUnit", &AdsCheckPage::ShowUnit)("BackClick", &AdsCheckPage::BackClick)(
            "Refresh", &AdsCheckPage::Refresh);
    }

private:
    Unit* unit(int index);
    void settle(int index, UnitState state, std::string error = {});
    void showUnitStates();
    float nextRefresh_ = 0;
};
