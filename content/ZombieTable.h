#pragma once

#include <string>
#include <vector>

#include "content/DataReader.h"

namespace gw::content {

struct ZombieRow {
    std::string name;
    bool human = true;
    bool attacksOthers = false;
    float health = 100;
    float walkSpeed = 1;
    float runSpeed = 3;
    float attackDistance = 2;
};

// Reads the [[zombie]] entries; names are unique.
void readZombieTable(const toml::table& root, DataReader& r, std::vector<ZombieRow>& out);

}  // namespace gw::content
