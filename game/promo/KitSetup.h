#pragma once

#include <array>
#include <string>

// What the kit needs to know of its publisher and this game that the
// configuration record does not carry: filled from content/data/promo.toml
// by the start-up scene.
struct KitSetup {
    std::string ApplicationId;  // the installed package name; picks the menu document's entry
    std::string ProductName;
    std::string StorageHost;    // https base address, no trailing slash
    // Promotion host of each publisher family, by e_publisher; no trailing slash.
    std::array<std::string, 4> PromotionHosts;
    std::string StoreUrl;
    std::string PrivacyPolicyUrl;
    std::string MoreGamesUrl;
    std::string YoutubeUrl;
    std::string TwitterUrl;
    std::string FacebookUrl;
    std::string InstagramUrl;
    // A CA certificate file the kit's downloads trust instead of the
    // system's (a test server or a staging host); empty: the system's.
    std::string TrustedCaFile;
};
