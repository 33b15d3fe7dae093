#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>

namespace toml {
inline namespace v3 {
class array;
class node;
class table;
}  // namespace v3
}  // namespace toml

namespace gw::content {

// Where the designer-tuned tables live: $GRAVEWAKE_DATA_DIR, then data/ among
// the shipped assets (beside the executable, or under the install prefix).
std::filesystem::path dataPath(std::string_view fileName);

// Parses one table file; a missing file or a syntax fault goes to `errors`
// as "file:line: what is wrong".
std::optional<toml::table> parseTable(const std::filesystem::path& path, std::vector<std::string>& errors);

// Reads values out of one TOML table and collects every problem as
// "file:line: what is wrong", so a bad table reports all its faults at once
// and every read still returns a safe default.
class DataReader {
public:
    DataReader(std::string file, std::vector<std::string>& errors) : file_(std::move(file)), errors_(errors) {}

    int integer(const toml::table& t, std::string_view key, int fallback, int min, int max, std::string_view where);
    float number(const toml::table& t, std::string_view key, float fallback, float min, float max, std::string_view where);
    bool boolean(const toml::table& t, std::string_view key, bool fallback, std::string_view where);
    std::string text(const toml::table& t, std::string_view key, std::string fallback, std::string_view where,
                     bool required = true);
    // Three finite numbers, each within min..max.
    glm::vec3 vec3(const toml::table& t, std::string_view key, glm::vec3 fallback, float min, float max, std::string_view where);
    // A required text that must be an https address; empty when it is not.
    std::string httpsAddress(const toml::table& t, std::string_view key, std::string_view where);
    std::optional<std::string> oneOf(const toml::table& t, std::string_view key, std::initializer_list<std::string_view> allowed,
                                     std::string_view where);

    // A value, sub-table or array by key, taken as known whether or not it is there.
    const toml::node* get(const toml::table& t, std::string_view key, std::string_view where);
    const toml::table* table(const toml::table& t, std::string_view key, std::string_view where);
    const toml::array* array(const toml::table& t, std::string_view key, std::string_view where);
    // Every key of a table read here that no read asked for is a fault (a
    // misspelt key would otherwise leave its default in silence); call once
    // the reads are done, while the parsed tables still live.
    void reportUnknownKeys(const toml::table& root);

    void error(const toml::node* at, std::string_view where, std::string_view message);
    void errorAtTable(const toml::table& t, std::string_view where, std::string_view message);
    const std::string& file() const { return file_; }

private:
    struct Asked {
        std::string where;
        std::vector<std::string> keys;
    };
    const toml::node* ask(const toml::table& t, std::string_view key, std::string_view where);
    // The number at `n` when it is finite and within min..max; a fault names `what` otherwise.
    std::optional<float> finiteWithin(const toml::node& n, float min, float max, std::string_view what, std::string_view where);
    void errorAt(int line, std::string_view where, std::string_view message);

    std::string file_;
    std::vector<std::string>& errors_;
    std::map<const toml::table*, Asked> asked_;
};

// A table the game reads once per run from the data folder: the table in use
// (a stand-in when the file has faults) and the faults, kept to hand to the
// start-up check and to whoever asks first.
template <class T>
struct SharedTable {
    bool loaded = false;
    T table{};
    std::vector<std::string> faults;

    // Reads it the first time (`read(table, faults)` says whether it is whole,
    // `fallback()` replaces a faulty one) and hands back its faults.
    template <class Read, class Fallback>
    bool loadOnce(Read&& read, Fallback&& fallback, std::vector<std::string>& errors) {
        if (!loaded) {
            loaded = true;
            if (!read(table, faults)) table = fallback();
        }
        errors.insert(errors.end(), faults.begin(), faults.end());
        return faults.empty();
    }
};

// For a table asked for before the start-up check read it: reads it through
// `loadShared` and logs its faults and then `consequence`.
void loadSharedLogged(bool (*loadShared)(std::vector<std::string>&), std::string_view consequence);

}  // namespace gw::content
