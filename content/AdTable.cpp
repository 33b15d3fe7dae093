/*
 * Reads the ad units and house games from a TOML file, checks them and keeps one shared copy for
 * the program. Loading gathers as many faults as it can in one pass and hands over a table only if
 * it added none. The small readers at the top turn names into enum values or key indices and use
 * -1 for failure, which the unit reader tests before it stores anything.
 */
#include "content/AdTable.h"

#include <toml++/toml.h>

#include <algorithm>

#include <fmt/format.h>

#include "content/DataReader.h"
#include "engine/core/Log.h"

namespace gw::content {
namespace {

// The value is a plain int so that one lookup can serve both the format and the position enums.
struct Named {
    std::string_view name;
    int value;
};
constexpr Named kFormats[] = {{"app_open", int(HouseAdUnit::Kind::AppOpen)},
                              {"interstitial", int(HouseAdUnit::Kind::Interstitial)},
                              {"rewarded", int(HouseAdUnit::Kind::Rewarded)},
                              {"banner", int(HouseAdUnit::Kind::Banner)}};
constexpr Named kPositions[] = {{"top", int(AdPosition::Top)},
                                {"bottom", int(AdPosition::Bottom)},
                                {"top_left", int(AdPosition::TopLeft)},
                                {"top_right", int(AdPosition::TopRight)},
                                {"bottom_left", int(AdPosition::BottomLeft)},
                                {"bottom_right", int(AdPosition::BottomRight)},
                                {"center", int(AdPosition::Center)}};
// Must agree with the "key1..key10" wording in adKey's message.
constexpr int kKeyCount = 10;

// Matches the text under `key` exactly against the names and returns the value, or -1. The fault
// listing the accepted names is raised only when the key holds a string; a missing key or another
// type also ends in -1, without that message.
template <size_t N>
int pick(DataReader& r, const toml::table& t, std::string_view key, const Named (&names)[N], std::string_view where) {
    std::string list;
    for (const Named& n : names) list += (list.empty() ? "" : ", ") + std::string(n.name);
    const std::string v = r.text(t, key, {}, where);
    for (const Named& n : names)
        if (n.name == v) return n.value;
    if (t.get(key) && t.get(key)->is_string())
        r.error(t.get(key), where, fmt::format("'{}' is \"{}\"; expected one of {}", key, v, list));
    return -1;
}

// Returns a zero-based index: "key1" gives 0 and "key10" gives 9. "key0", "key01" and "key11"
// match nothing and give -1.
int adKey(DataReader& r, const toml::table& t, std::string_view where) {
    const std::string v = r.text(t, "key", {}, where);
    for (int k = 0; k < kKeyCount; ++k)
        if (v == fmt::format("key{}", k + 1)) return k;
    if (t.get("key") && t.get("key")->is_string()) r.error(t.get("key"), where, fmt::format("'key' is \"{}\"; expected key1..key10", v));
    return -1;
}

Color colour(DataReader& r, const toml::table& t, std::string_view key, std::string_view where) {
    const glm::vec3 c = r.vec3(t, key, {0.5f, 0.5f, 0.5f}, 0, 1, where);
    return {c.r, c.g, c.b, 1};
}

// Each table of the array `key` with its name for faults ("unit 2"); an
// empty or missing array is a fault.
template <class Fn>
void eachEntry(DataReader& r, const toml::table& root, std::string_view key, Fn&& fn) {
    const toml::array* list = r.array(root, key, key);
    if (!list || list->empty()) r.errorAtTable(root, key, fmt::format("needs [[{}]] entries", key));
    // Elements that are not tables are skipped but still counted, so "unit 3" is the third element
    // of the array whatever stands before it.
    for (size_t i = 0; list && i < list->size(); ++i)
        if (const toml::table* t = (*list)[i].as_table()) fn(*t, fmt::format("{} {}", key, i + 1));
}

}  // namespace

// Only the inner unit is passed on; key, position and preload stay behind in the table.
HouseAdConfig AdTable::network() const {
    HouseAdConfig c;
    for (const AdUnitEntry& e : units) c.units.push_back(e.unit);
    c.games = games;
    return c;
}

// Returns the first match or null. The pointer refers into `units`, so it holds only until that
// vector changes.
const AdUnitEntry* AdTable::find(HouseAdUnit::Kind kind, int key) const {
    for (const AdUnitEntry& e : units)
        if (e.unit.kind == kind && e.key == key) return &e;
    return nullptr;
}

bool AdTable::load(const std::filesystem::path& file, AdTable& out, std::vector<std::string>& errors) {
    // The caller's list may already hold faults from other tables, so success is judged by growth
    // from this count, not by emptiness.
    const size_t before = errors.size();
    auto root = parseTable(file, errors);
    if (!root) return false;
    DataReader r(file.filename().string(), errors);
    AdTable table;
    eachEntry(r, *root, "unit", [&](const toml::table& entry, const std::string& where) {
        const toml::table* t = &entry;
        AdUnitEntry e;
        const int kind = pick(r, *t, "format", kFormats, where);
        e.key = adKey(r, *t, where);
        e.unit.id = r.text(*t, "id", {}, where);
        if (t->get("id") && e.unit.id.empty()) r.error(t->get("id"), where, "'id' is empty");
        e.preload = r.boolean(*t, "preload", false, where);
        e.unit.fill = r.number(*t, "fill", 1, 0, 1, where);
        e.unit.latency = r.number(*t, "latency", 0.5f, 0, 30, where);
        e.unit.failFirst = r.integer(*t, "fail_first", 0, 0, 1000, where);
        if (kind == int(HouseAdUnit::Kind::Banner)) {
            // A position that cannot be read comes back as -1 and is raised to 0 before the cast.
            e.position = AdPosition(std::max(0, pick(r, *t, "position", kPositions, where)));
        } else if (r.get(*t, "position", where)) {
            r.error(t->get("position"), where, "'position' belongs to banners only");
        }
        // Placed after all fields are read, so their faults are reported even when the unit is
        // dropped. A dropped unit takes no part in the duplicate checks of later ones.
        if (kind < 0 || e.key < 0) return;
        e.unit.kind = HouseAdUnit::Kind(kind);
        // Both duplicate checks must run before the push, or the unit would find itself. An id has
        // to be unique across all formats, a key only within its own: rewarded key1 and banner
        // key1 can coexist.
        const bool idTaken = std::any_of(table.units.begin(), table.units.end(), [&](const AdUnitEntry& u) { return u.unit.id == e.unit.id; });
        if (idTaken) r.error(t->get("id"), where, fmt::format("the id \"{}\" is used by an earlier unit", e.unit.id));
        if (table.find(e.unit.kind, e.key)) r.errorAtTable(*t, where, "an earlier unit of this format has the same key");
        table.units.push_back(std::move(e));
    });
    eachEntry(r, *root, "house_game", [&](const toml::table& t, const std::string& where) {
        table.games.push_back({r.text(t, "title", "?", where), colour(r, t, "top", where), colour(r, t, "bottom", where)});
    });
    // Runs before the count is compared, so an unknown key it reports fails the load as well.
    r.reportUnknownKeys(*root);
    if (errors.size() != before) return false;
    // `out` is touched only here, so a failed load leaves the caller's table as it was.
    out = std::move(table);
    return true;
}

namespace {
using Shared = SharedTable<AdTable>;
// A function-local static is built on first use, so it is ready even if another static's
// initialiser asks for the table.
Shared& shared() {
    static Shared s;
    return s;
}
}  // namespace

bool AdTable::loadShared(std::vector<std::string>& errors) {
    // The first callable fills the table from ads.toml; the second supplies one with no units or
    // games.
    return shared().loadOnce(
        [](AdTable& t, std::vector<std::string>& f) {
            return load(dataPath("ads.toml"), t, f);
        },
        [] { return AdTable{}; }, errors);
}

const AdTable& AdTable::get() {
    // Loads on first use if nothing has called loadShared yet. Callers get a reference to the
    // shared table, not a copy.
    if (!shared().loaded) loadSharedLogged(loadShared, "The ad table has faults; no ad unit is served");
    return shared().table;
}

}  // namespace gw::content
