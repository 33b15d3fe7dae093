#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "content/DataReader.h"
#include "tests/support/TempDir.h"

namespace gw::test {

// The shipped data table `name` with its first `from` replaced by `to`,
// written into `dir`; for the cases that check a table's faults.
inline std::filesystem::path editedTable(const TempDir& dir, const std::string& name, const std::string& from,
                                         const std::string& to) {
    std::ifstream in(content::dataPath(name));
    std::string text{std::istreambuf_iterator<char>(in), {}};
    const size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    const auto path = dir.path() / name;
    std::ofstream(path) << text;
    return path;
}

inline testing::AssertionResult reportsFault(const std::vector<std::string>& errors, const std::string& fault) {
    for (const auto& e : errors)
        if (e.find(fault) != std::string::npos) return testing::AssertionSuccess();
    return testing::AssertionFailure() << "wanted " << fault << "; first: " << (errors.empty() ? "none" : errors.front());
}

}  // namespace gw::test
