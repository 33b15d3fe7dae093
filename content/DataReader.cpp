#include "content/DataReader.h"

#include <toml++/toml.h>

#include <cstdlib>

#include <fmt/format.h>

#include "engine/core/AssetPaths.h"
#include "engine/core/Log.h"

namespace gw::content {

namespace fs = std::filesystem;

void loadSharedLogged(bool (*loadShared)(std::vector<std::string>&), std::string_view consequence) {
    std::vector<std::string> errors;
    if (loadShared(errors)) return;
    for (const auto& e : errors) Log::error(e);
    Log::error(std::string(consequence));
}

std::filesystem::path dataPath(std::string_view fileName) {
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
    const int line = at ? int(at->source().begin.line) : 0;
    errors_.push_back(line > 0 ? fmt::format("{}:{}: {}: {}", file_, line, where, message)
                               : fmt::format("{}: {}: {}", file_, where, message));
}

void DataReader::errorAtTable(const toml::table& t, std::string_view where, std::string_view message) {
    error(&t, where, message);
}

int DataReader::integer(const toml::table& t, std::string_view key, int fallback, int min, int max, std::string_view where) {
    const toml::node* n = t.get(key);
    if (!n) {
        error(&t, where, fmt::format("'{}' is missing", key));
        return fallback;
    }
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
    const toml::node* n = t.get(key);
    if (!n) {
        error(&t, where, fmt::format("'{}' is missing", key));
        return fallback;
    }
    const auto v = n->value<double>();  // whole numbers pass where numbers are expected
    if (!v || !(n->is_integer() || n->is_floating_point())) {
        error(n, where, fmt::format("'{}' must be a number", key));
        return fallback;
    }
    if (*v < min || *v > max) {
        error(n, where, fmt::format("'{}' is {}, outside {}..{}", key, *v, min, max));
        return fallback;
    }
    return float(*v);
}

bool DataReader::boolean(const toml::table& t, std::string_view key, bool fallback, std::string_view where) {
    const toml::node* n = t.get(key);
    if (!n) return fallback;  // flags default to off
    if (!n->is_boolean()) {
        error(n, where, fmt::format("'{}' must be true or false", key));
        return fallback;
    }
    return *n->value<bool>();
}

std::string DataReader::text(const toml::table& t, std::string_view key, std::string fallback, std::string_view where,
                             bool required) {
    const toml::node* n = t.get(key);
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

glm::vec3 DataReader::vec3(const toml::table& t, std::string_view key, glm::vec3 fallback, std::string_view where) {
    const toml::node* n = t.get(key);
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
        const auto v = (*a)[i].value<double>();
        if (!v) {
            error(n, where, fmt::format("'{}' must be three numbers [x, y, z]", key));
            return fallback;
        }
        out[int(i)] = float(*v);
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
    if (t.get(key) && t.get(key)->is_string()) {
        std::string list;
        for (auto a : allowed) list += (list.empty() ? "" : ", ") + std::string(a);
        error(t.get(key), where, fmt::format("'{}' is \"{}\"; expected one of {}", key, v, list));
    }
    return std::nullopt;
}

}  // namespace gw::content
