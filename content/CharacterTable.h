#pragma once

#include <string>

namespace gw::content {

struct CharacterRow {
    int id = 1;
    std::string name;
    int price = 0;
    int videos = 0;
};

}  // namespace gw::content
