#pragma once

#include <string>
#include <vector>

#include "content/DataReader.h"

namespace gw::content {

// One gun of the showroom, in the order of its models (id 1 first).
struct GunRow {
    int id = 1;
    std::string name;
    int magazine = 30;
    float sendRate = 0.1f;  // seconds between shots
    int damage = 34;        // a body hit; a head hit is always 100
    bool sniper = false;
    int zoomFov = 45;       // degrees while zoomed
    int scope = 0;          // sniper scope picture
    int price = 0;          // coins
    int videos = 0;         // rewarded videos that unlock it instead; 0: sold for coins
    int accuracy = 50;      // percent, shown on the gun page
    int reloadSpeed = 50;   // percent, shown on the gun page
};

// Reads the [[gun]] entries, one for each gun model, into model order.
void readGunTable(const toml::table& root, DataReader& r, std::vector<GunRow>& out);

}  // namespace gw::content
