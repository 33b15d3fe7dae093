#pragma once

#include <filesystem>
#include <string>
#include <vector>

// Another connection to a settings file, as another program or an older build of the
// game would have: runs SQL on it and reads what the file itself holds.
namespace gw::test {

// Runs sql on the database at path; fails the test on an error.
void executeSql(const std::filesystem::path& db, const std::string& sql);
// The value stored under key as SQL would write it ('text', 12, 1.5, X'00'); empty when absent.
std::string storedLiteral(const std::filesystem::path& db, const std::string& key);
std::vector<std::string> storedLiterals(const std::filesystem::path& db, const std::vector<std::string>& keys);

}  // namespace gw::test
