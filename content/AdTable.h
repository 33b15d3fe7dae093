#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "engine/ads/HouseAdNetwork.h"

namespace gw::content {

// One unit of content/data/ads.toml: what the network serves and what the
// adapters address it by.
struct AdUnitEntry {
    HouseAdUnit unit;
    int key = 0;  // key1 is 0
    AdPosition position = AdPosition::Bottom;  // banners
    bool preload = false;
};

// The ad units and the house network's creatives. A file with faults reports
// them all with file and line.
struct AdTable {
    std::vector<AdUnitEntry> units;
    std::vector<HouseGame> games;

    // The house network's view of the table.
    HouseAdConfig network() const;
    // The first unit of `kind` with `key`, or null.
    const AdUnitEntry* find(HouseAdUnit::Kind kind, int key) const;

    static bool load(const std::filesystem::path& file, AdTable& out, std::vector<std::string>& errors);
    // Read once from the data folder; the start-up check calls it, so a
    // faulty file stops the start. With faults get() gives no units.
    static bool loadShared(std::vector<std::string>& errors);
    static const AdTable& get();
};

}  // namespace gw::content
