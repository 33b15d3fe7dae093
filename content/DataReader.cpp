/*
 * Finds and parses the TOML tables, then reads typed values out of them, collecting faults as
 * text. A typed read records its key through ask(), checks the value, and on a fault adds a
 * message to the caller's list and returns a fallback or nothing. reportUnknownKeys() runs last
 * and compares the recorded keys with those the tables hold. The record keeps table pointers, so
 * the parsed tables must live until then.
 */
#include "content/DataReader.h"

#include <toml++/toml.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>

#include <fmt/format.h>

#include "engine/core/AssetPaths.h"
#include "engine/core/Log.h"

namespace gw::content {

namespace fs = std::filesystem;

// Each fault gets a log line of its own, with the consequence after them; a table that loads whole
// logs nothing here.
void loadSharedLogged(bool (*loadShared)(std::vector<std::string>&), std::string_view consequence) {
    std::vector<std::string> errors;
    if (loadShared(errors)) return;
    for (const auto& e : errors) Log::error(e);
    Log::error(std::string(consequence));
}

std::filesystem::path dataPath(std::string_view fileName) {
    // A set but empty variable counts as unset. The directory it names is used without a look at
    // whether the file exists, so a missing file is reported by parseTable() under that path
    // instead of being found elsewhere.
    if (const char* dir = std::getenv("GRAVEWAKE_DATA_DIR"); dir && *dir) return fs::path(dir) / fileName;
    const std::string relative = "data/" + std::string(fileName);
    if (fs::path found = findAsset(relative); !found.empty()) return found;
    // Missing everywhere: name the first place looked, so the load error says where the file belongs.
    const auto candidates = assetCandidates(relative);
    return candidates.empty() ? fs::path(relative) : candidates.front();
}

std::optional<toml::table> parseTable(const std::filesystem::path& path, std::vector<std::string>& errors) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        // The full path, so a player or packager sees where the table belongs.
        errors.push_back(fmt::format("{}: missing (looked for {})", path.filename().string(), path.string()));
        return std::nullopt;
    }
    try {
        return toml::parse_file(path.string());
    } catch (const toml::parse_error& e) {
        errors.push_back(fmt::format("{}:{}: {}", path.filename().string(), e.source().begin.line, e.description()));
    } catch (const std::exception& e) {
        errors.push_back(fmt::format("{}: {}", path.filename().string(), e.what()));
    }
    return std::nullopt;
}

void DataReader::error(const toml::node* at, std::string_view where, std::string_view message) {
    errorAt(at ? int(at->source().begin.line) : 0, where, message);
}

void DataReader::errorAt(int line, std::string_view where, std::string_view message) {
    errors_.push_back(line > 0 ? fmt::format("{}:{}: {}: {}", file_, line, where, message)
                               : fmt::format("{}: {}: {}", file_, where, message));
}

const toml::node* DataReader::ask(const toml::table& t, std::string_view key, std::string_view where) {
    // Recorded before the lookup, so an absent optional key is known too and can be suggested for
    // a misspelt one. The last `where` wins: a character's id is read under "character" and its
    // name under "character 3", so a stray key is reported under the latter.
    Asked& a = asked_[&t];
    a.where = where;
    if (std::find(a.keys.begin(), a.keys.end(), key) == a.keys.end()) a.keys.emplace_back(key);
    return t.get(key);
}

const toml::node* DataReader::get(const toml::table& t, std::string_view key, std::string_view where) {
    return ask(t, key, where);
}

const toml::table* DataReader::table(const toml::table& t, std::string_view key, std::string_view where) {
    const toml::node* n = ask(t, key, where);
    return n ? n->as_table() : nullptr;
}

const toml::array* DataReader::array(const toml::table& t, std::string_view key, std::string_view where) {
    const toml::node* n = ask(t, key, where);
    return n ? n->as_array() : nullptr;
}

namespace {

// Edits between two keys, letters compared without case.
size_t distance(std::string_view a, std::string_view b) {
    // Levenshtein distance in a single row: row[j] is the cost of turning the first i letters of
    // `a` into the first j of `b`, and `diagonal` saves the value from the previous round that the
    // update overwrites. "prise" against "price" gives 1.
    std::vector<size_t> row(b.size() + 1);
    for (size_t j = 0; j <= b.size(); ++j) row[j] = j;
    for (size_t i = 1; i <= a.size(); ++i) {
        size_t diagonal = row[0];
        row[0] = i;
        for (size_t j = 1; j <= b.size(); ++j) {
            const size_t above = row[j];
            const bool same = std::tolower(static_cast<unsigned char>(a[i - 1])) == std::tolower(static_cast<unsigned char>(b[j - 1]));
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (same ? 0 : 1)});
            diagonal = above;
        }
    }
    return row[b.size()];
}

}  // namespace

void DataReader::reportUnknownKeys(const toml::table& root) {
    // Reads on the root pass names such as "guns" as `where`, which would mislabel a stray key
    // beside them.
    if (auto it = asked_.find(&root); it != asked_.end()) it->second.where = "top level";
    struct Unknown {
        int line;
        std::string where, message;
    };
    std::vector<Unknown> found;
    for (const auto& [t, asked] : asked_) {
        for (const auto& [key, value] : *t) {
            const std::string_view k = key.str();
            if (std::find(asked.keys.begin(), asked.keys.end(), k) != asked.keys.end()) continue;
            std::string message = fmt::format("unknown key '{}'", k);
            // A near miss names the key it was meant to be.
            const std::string* best = nullptr;
            // Starting at 3 with a strict comparison allows at most two edits, and short keys get
            // fewer: a 2-letter key allows 2 / 3 + 1 = 1, a 5-letter one 2. On a tie the key asked
            // for first stays.
            size_t bestDistance = 3;
            for (const std::string& known : asked.keys)
                if (const size_t d = distance(k, known); d < bestDistance && d <= known.size() / 3 + 1) best = &known, bestDistance = d;
            if (best) message += fmt::format(" (did you mean '{}'?)", *best);
            found.push_back({int(key.source().begin.line), asked.where, std::move(message)});
        }
    }
    // asked_ is ordered by table address, which says nothing about position in the file; sorting
    // by line gives the messages in reading order.
    std::stable_sort(found.begin(), found.end(), [](const Unknown& a, const Unknown& b) { return a.line < b.line; });
    for (const Unknown& u : found) errorAt(u.line, u.where, u.message);
    // Drops the table pointers, which would dangle once the parsed tables go.
    asked_.clear();
}

void DataReader::errorAtTable(const toml::table& t, std::string_view where, std::string_view message) {
    error(&t, where, message);
}

int DataReader::integer(const toml::table& t, std::string_view key, int fallback, int min, int max, std::string_view where) {
    const toml::node* n = ask(t, key, where);
    if (!n) {
        error(&t, where, fmt::format("'{}' is missing", key));
        return fallback;
    }
    // value<int64_t>() also converts a float without a fraction, such as 3.0, so the node's own
    // type is checked too. The range is tested on 64 bits, before the cast to int could cut a
    // large value.
    const auto v = n->value<int64_t>();
    if (!v || !n->is_integer()) {
        error(n, where, fmt::format("'{}' must be a whole number", key));
        return fallback;
    }
    if (*v < min || *v > max) {
        error(n, where, fmt::format("'{}' is {}, outside {}..{}", key, *v, min, max));
        return fallback;
    }
    return int(*v);
}

float DataReader::number(const toml::table& t, std::string_view key, float fallback, float min, float max,
                         std::string_view where) {
    const toml::node* n = ask(t, key, where);
    if (!n) {
        error(&t, where, fmt::format("'{}' is missing", key));
        return fallback;
    }
    const auto v = finiteWithin(*n, min, max, fmt::format("'{}'", key), where);
    return v ? *v : fallback;
}

std::optional<float> DataReader::finiteWithin(const toml::node& n, float min, float max, std::string_view what,
                                              std::string_view where) {
    const auto v = n.value<double>();  // whole numbers pass where numbers are expected
    if (!v || !(n.is_integer() || n.is_floating_point())) {
        error(&n, where, fmt::format("{} must be a number", what));
        return std::nullopt;
    }
    // Written so that nan fails it too: no comparison holds for nan.
    if (!std::isfinite(*v)) {
        error(&n, where, fmt::format("{} is {}, not a finite number", what, *v));
        return std::nullopt;
    }
    if (!(*v >= min && *v <= max)) {
        error(&n, where, fmt::format("{} is {}, outside {}..{}", what, *v, min, max));
        return std::nullopt;
    }
    return float(*v);
}

// An absent flag is no fault, unlike a missing number, and ask() has still marked the key as
// known.
bool DataReader::boolean(const toml::table& t, std::string_view key, bool fallback, std::string_view where) {
    const toml::node* n = ask(t, key, where);
    if (!n) return fallback;  // flags default to off
    if (!n->is_boolean()) {
        error(n, where, fmt::format("'{}' must be true or false", key));
        return fallback;
    }
    return *n->value<bool>();
}

// An empty string in the file is returned as it stands, not replaced by the fallback; a caller
// that needs content tests for it, as readCharacter() does.
std::string DataReader::text(const toml::table& t, std::string_view key, std::string fallback, std::string_view where,
                             bool required) {
    const toml::node* n = ask(t, key, where);
    if (!n) {
        if (required) error(&t, where, fmt::format("'{}' is missing", key));
        return fallback;
    }
    if (!n->is_string()) {
        error(n, where, fmt::format("'{}' must be a quoted text", key));
        return fallback;
    }
    return *n->value<std::string>();
}

glm::vec3 DataReader::vec3(const toml::table& t, std::string_view key, glm::vec3 fallback, float min, float max,
                           std::string_view where) {
    const toml::node* n = ask(t, key, where);
    if (!n) {
        error(&t, where, fmt::format("'{}' is missing", key));
        return fallback;
    }
    const toml::array* a = n->as_array();
    if (!a || a->size() != 3) {
        error(n, where, fmt::format("'{}' must be three numbers [x, y, z]", key));
        return fallback;
    }
    glm::vec3 out;
    for (size_t i = 0; i < 3; ++i) {
        const auto v = finiteWithin((*a)[i], min, max, fmt::format("'{}' {}", key, "xyz"[i]), where);
        // One bad component gives up the whole vector, so a result never mixes read values with
        // fallback ones; the components after it go unchecked in this run.
        if (!v) return fallback;
        out[int(i)] = *v;
    }
    return out;
}

std::string DataReader::httpsAddress(const toml::table& t, std::string_view key, std::string_view where) {
    std::string v = text(t, key, {}, where);
    if (t.get(key) && t.get(key)->is_string() && !v.starts_with("https://")) {
        error(t.get(key), where, fmt::format("'{}' must be an https address", key));
        return {};
    }
    return v;
}

std::optional<std::string> DataReader::oneOf(const toml::table& t, std::string_view key,
                                             std::initializer_list<std::string_view> allowed, std::string_view where) {
    const std::string v = text(t, key, {}, where);
    for (auto a : allowed)
        if (a == v) return v;
    // The same guard against a second message as in httpsAddress(). The caller gets nullopt
    // whatever the fault was and has to choose its own default.
    if (t.get(key) && t.get(key)->is_string()) {
        std::string list;
        for (auto a : allowed) list += (list.empty() ? "" : ", ") + std::string(a);
        error(t.get(key), where, fmt::format("'{}' is \"{}\"; expected one of {}", key, v, list));
    }
    return std::nullopt;
}

}  // namespace gw::content
