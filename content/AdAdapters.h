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
