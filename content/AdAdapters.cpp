/*
 * Copies ad unit ids from the ad table into the two ad adapters. One function looks up six fixed
 * format and key pairs and gives each its own field; the other walks the whole table and sorts
 * every unit into a list by format. Table keys count from 0 here, while the messages and the file
 * count from 1.
 */
#include "content/AdAdapters.h"

#include "engine/core/Log.h"
#include "game/ads/adapters/AdmobSplash.h"
#include "game/ads/adapters/GoogleAdMobController_Single.h"

namespace gw::content {

void configureAdMobIds(GoogleAdMobController_Single& a, const AdTable& table) {
    using K = HouseAdUnit::Kind;
    auto id = [&](K kind, int key, const char* what) {
        // A missing unit is logged and yields an empty string, so the remaining ids are still
        // filled in.
        if (const AdUnitEntry* e = table.find(kind, key)) return e->unit.id;
        Log::errorf("ads.toml has no {} unit key{}; its ads will not load", what, key + 1);
        return std::string();
    };
    a.appOpenAd_ID_Android = id(K::AppOpen, 0, "app_open");
    a.interstitialAd_ID_Android = id(K::Interstitial, 0, "interstitial");
    a._rewarded_VideoAd_ID_Android = id(K::Rewarded, 0, "rewarded");
    a._rewarded_interstitialAd_ID_Android = id(K::Rewarded, 1, "rewarded");
    a.bannerAd_ID_Android = id(K::Banner, 0, "banner");
    a.mrecAd_ID_Android = id(K::Banner, 1, "banner");
    // Comes last so that it runs with all six Android ids already set.
    a.SelectPlatformIds();
}

void configureSplashUnits(AdmobSplash& a, const AdTable& table) {
    using K = HouseAdUnit::Kind;
    // Emptying the lists first makes a repeated call replace the units instead of adding them
    // twice.
    a.opens.clear();
    a.banners.clear();
    a.rewards.clear();
    a.inserts.clear();
    for (const AdUnitEntry& e : table.units) {
        const auto key = AdKeys(e.key);
        const std::string desc = e.unit.id;
        const std::string& id = e.unit.id;
        switch (e.unit.kind) {
            case K::AppOpen: a.opens.push_back({desc, key, id, id, nullptr}); break;
            case K::Banner: a.banners.push_back({desc, key, id, id, e.position, nullptr}); break;
            case K::Rewarded: a.rewards.push_back({desc, key, id, id, e.preload, nullptr}); break;
            case K::Interstitial: a.inserts.push_back({desc, key, id, id, e.preload, nullptr}); break;
        }
    }
}

}  // namespace gw::content
