#pragma once

#include <string>
#include <vector>

#include "content/DataReader.h"

namespace gw::content {

// One playable character of the showroom, in the order of its looks (id 1 first).
struct CharacterRow {
    int id = 1;
    std::string name;
    int price = 0;   // coins
    int videos = 0;  // rewarded videos that unlock it instead; 0: sold for coins
};

// Reads the [[character]] entries, one for each character look, into look order.
void readCharacterTable(const toml::table& root, DataReader& r, std::vector<CharacterRow>& out);

}  // namespace gw::content
