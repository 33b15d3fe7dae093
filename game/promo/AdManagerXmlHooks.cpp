// The orchestrator's steps the XML reader relies on, kept small until the
// orchestrator's own start-up and rotation steps take their place.
#include "engine/device/Reachability.h"
#include "game/promo/AdManager.h"

gw::Routine AdManager::OpenMenuScene(float waitTime, bool IsFromXml) {
    (void)IsFromXml;
    gw::Log::infof("openmenuscene waitTime={}", waitTime);
    co_await gw::WaitForSeconds{waitTime};
    if (IsMenuLoaded) co_return;
    gw::Log::info("------------- LoadScene call");
    IsMenuLoaded = true;
}

void AdManager::SetInitialAdIndex() {
    M_Ad_Configs.LastAdShownTime = -float(M_Ad_Configs.AdDelay);
    AdIndexAtRAdsList = 0;
    AdIndexAtVideoRAdsList = 0;
    AdIndexAtBannerAdsList = 0;
}

bool AdManager::isWifi_OR_Data_Availble() const {
    return gw::Reachability::internetReachability() != gw::NetworkReachability::NotReachable;
}
