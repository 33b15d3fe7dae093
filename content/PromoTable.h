#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "game/promo/AdManager.h"

namespace gw::content {

// The promotion kit's stored asset (content/data/promo.toml): the values the
// configuration record keeps through its reset, and the orchestrator's scene
// values. A file with faults reports them all with file and line.
struct PromoTable {
    Ad_Configs record;  // design switches, gift coins, priority list, switch entries
    AdTypes::e_publisher publisher = AdTypes::e_publisher::Vellumark;
    AdTypes::GameCategory category = AdTypes::GameCategory::Action;
    bool landscape = true;
    float menuAdDelay = 1;
    int dailyBonus = 1000;
    int offlineBonusHour = 200;
    int rewardToWatchAnotherVideo = 0;
    KitSetup setup;

    static bool load(const std::filesystem::path& file, PromoTable& out, std::vector<std::string>& errors);
    // Read once from the data folder; the start-up check calls it, so a
    // faulty file stops the start. With faults get() gives the defaults.
    static bool loadShared(std::vector<std::string>& errors);
    static const PromoTable& get();

    // Command-line overrides: every host becomes `base` (an https address),
    // and the kit's downloads trust `caFile`.
    static void overrideHosts(std::string base);
    static void trustCertificate(std::string caFile);
};

// The start-up scene's one call: stores the asset's values in the
// orchestrator and loads its record (created, enabled: the reset runs).
// Call it before the orchestrator is first active, so its creation finds
// the publisher and hosts in place.
void configureKit(AdManager& kit);

}  // namespace gw::content
