#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "engine/services/Services.h"

namespace gw::content {

// Where the device services reach out to (content/data/services.toml): the
// remote switches' address, the consent form's debug geography and the
// analytics journal's file name. A file with faults reports them all with
// file and line.
struct ServicesTable {
    ServicesConfig config;

    static bool load(const std::filesystem::path& file, ServicesTable& out, std::vector<std::string>& errors);
    // Read once from the data folder; the start-up check calls it, so a
    // faulty file stops the start. With faults get() gives the defaults.
    static bool loadShared(std::vector<std::string>& errors);
    static const ServicesTable& get();
    // The remote configuration trusts `caFile` (the kit's --promo-ca).
    static void trustCertificate(std::string caFile);
    // QA's pick of the consent form's debug geography over the file's, once
    // the table has been read: "EEA" or "not_EEA".
    static void consentGeography(std::string geography);
};

}  // namespace gw::content
