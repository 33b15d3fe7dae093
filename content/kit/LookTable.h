#pragma once

#include <string_view>
#include <vector>

#include "engine/core/Log.h"

namespace gw::content {

// Reads a row of a look table by 0-based index; an index outside it is
// logged and reads the first row, so a bad id still builds something.
class LookTable {
public:
    template <class T>
    static const T& at(const std::vector<T>& table, int index, std::string_view what) {
        if (index < 0 || index >= int(table.size())) {
            Log::errorf("no {} look {} (there are {}); using the first", what, index, table.size());
            index = 0;
        }
        return table[size_t(index)];
    }
};

}  // namespace gw::content
