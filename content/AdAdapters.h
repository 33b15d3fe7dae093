#pragma once

#include "content/AdTable.h"

class GoogleAdMobController_Single;

namespace gw::content {

// The adapter's Android unit ids from the ad table: key1 of each format, the
// rewarded interstitial as rewarded key2 and the medium rectangle as banner
// key2. A unit missing from the table leaves its id empty, so its loads fail
// with the network's error.
void configureAdMobIds(GoogleAdMobController_Single& adapter, const AdTable& table = AdTable::get());

}  // namespace gw::content

class AdmobSplash;

namespace gw::content {

// The splash adapter's unit lists from the ad table, every unit of a format
// under its key, the same id for both platforms.
void configureSplashUnits(AdmobSplash& adapter, const AdTable& table = AdTable::get());

}  // namespace gw::content
