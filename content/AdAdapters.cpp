#include "content/AdAdapters.h"

#include "engine/core/Log.h"
#include "game/ads/adapters/GoogleAdMobController_Single.h"

namespace gw::content {

void configureAdMobIds(GoogleAdMobController_Single& a, const AdTable& table) {
    using K = HouseAdUnit::Kind;
    auto id = [&](K kind, int key, const char* what) {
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
}

}  // namespace gw::content
