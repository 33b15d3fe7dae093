/*
 * Reads the promotion settings from a TOML file, checks them and copies them into the AdManager.
 * load() fills a local PromoTable section by section and hands it over only if no error was added.
 * Names in the file become enum values through their position in the lists below, so those lists
 * carry meaning by order. The command-line host and certificate are kept beside the shared table,
 * not in it, and configureKit() lays them over the file's values. Both must therefore be set
 * before configureKit() runs.
 */
#include "content/PromoTable.h"

#include <toml++/toml.h>

#include <climits>

#include <fmt/format.h>

#include "content/DataReader.h"
#include "engine/core/Log.h"

namespace gw::content {
namespace {

// Position is the value here: pick() returns an index and load() casts it to the enum, so each
// list must keep its enum's order. A name inserted in the middle would renumber those after it.
constexpr const char* kPublishers[] = {"Quillmoor", "Vellumark", "Brambleworks", "Ostrafen"};
constexpr const char* kCategories[] = {"Driving", "Simulation", "Action", "Racing", "Casual", "Tapping", "Match3", "Other"};
constexpr const char* kActions[] = {"Launch_Ad", "Menu_Play", "LvlSelection_Play", "Upgrade_Play", "Lvl_Win",
                                    "Lvl_Fail",  "Pause_Home", "Pause_Click",      "LC_Next"};
// Page position 8 has no page; its entry keeps the array aligned.
constexpr const char* kPages[] = {"Menu", "LvlSelection", "Upgrade", "InGame", "LCPage", "LFPage", "Pause", "Settings", "Reserved", "Loading"};

// The match is exact, including case, and -1 means no match. N is deduced from the array, so no
// separate count has to be kept in step.
template <size_t N>
int indexOf(const char* const (&names)[N], const std::string& v) {
    for (size_t i = 0; i < N; ++i)
        if (v == names[i]) return int(i);
    return -1;
}

// Returns the position of the named value, or the fallback when it is not in the list. The error
// here is for a string that is not listed; a missing key or another type of value gets none from
// this function, just the fallback.
template <size_t N>
int pick(DataReader& r, const toml::table& t, std::string_view key, const char* const (&names)[N], int fallback,
         std::string_view where) {
    const std::string v = r.text(t, key, {}, where);
    const int i = indexOf(names, v);
    if (i < 0 && t.get(key) && t.get(key)->is_string())
        r.error(t.get(key), where, fmt::format("'{}' is \"{}\", which is not one of the names it can take", key, v));
    return i < 0 ? fallback : i;
}

// Reads a non-empty list of whole numbers within min..max. One bad item empties the whole result,
// so callers do not get a list whose later entries have shifted: with 0..1, the list 1, 0, 2 is
// reported at the 2 and comes back empty.
std::vector<int> integers(DataReader& r, const toml::table& t, std::string_view key, int min, int max, std::string_view where) {
    std::vector<int> out;
    const toml::array* a = r.array(t, key, where);
    if (!a || a->empty()) {
        r.error(t.get(key) ? t.get(key) : &t, where, fmt::format("'{}' must be a list of whole numbers", key));
        return out;
    }
    for (const toml::node& n : *a) {
        const auto v = n.value<int64_t>();
        // value() also converts a float such as 1.0, so is_integer() is needed to turn it down.
        // The range is checked on the 64-bit value, before the cast to int could cut it short.
        if (!n.is_integer() || !v || *v < min || *v > max) {
            r.error(&n, where, fmt::format("'{}' holds whole numbers within {}..{}", key, min, max));
            return {};
        }
        out.push_back(int(*v));
    }
    return out;
}

// The switch entries must list the actions or pages in position order, as
// the kit looks them up by position alone.
template <class Entry, size_t N, class Label>
std::vector<Entry> entries(DataReader& r, const toml::table& root, std::string_view key, std::string_view labelKey,
                           const char* const (&names)[N], Label label) {
    std::vector<Entry> out;
    const toml::array* list = r.array(root, key, key);
    // The count must match exactly: with nine action names, eight or ten entries give one error
    // and an empty list instead of a partly filled one.
    if (!list || list->size() != N) {
        r.errorAtTable(root, key, fmt::format("needs {} [[{}]] entries, one per position", N, key));
        return out;
    }
    for (size_t k = 0; k < N; ++k) {
        const toml::table* t = (*list)[k].as_table();
        if (!t) continue;
        const std::string where = fmt::format("{} {}", key, k);
        const std::string name = r.text(*t, labelKey, {}, where);
        // The label in the file is only a check on the order. If the second page entry says
        // Upgrade, it is reported because position 1 belongs to LvlSelection.
        if (t->get(labelKey) && name != names[k])
            r.error(t->get(labelKey), where, fmt::format("is \"{}\"; position {} belongs to \"{}\"", name, k, names[k]));
        Entry e;
        // The enum value comes from the position, not from the text just read; the caller's lambda
        // knows which field of Entry to set.
        label(e, int(k));
        e.IsActive = r.boolean(*t, "active", false, where);
        out.push_back(e);
    }
    return out;
}

float designSwitch(DataReader& r, const toml::table& t, std::string_view key) { return r.number(t, key, 0, 0, 1, "design"); }

}  // namespace

// Returns false on a parse failure or when any check adds to errors, and out is then untouched.
// Errors already in the list do not count against this file.
bool PromoTable::load(const std::filesystem::path& file, PromoTable& out, std::vector<std::string>& errors) {
    const size_t before = errors.size();
    auto root = parseTable(file, errors);
    if (!root) return false;
    DataReader r(file.filename().string(), errors);
    PromoTable p;
    auto section = [&](std::string_view name) -> const toml::table& {
        // The lambda returns a reference, so the empty table for a missing section has to outlive
        // the call. Reading can then go on through the remaining sections without null checks.
        static const toml::table none;
        if (const toml::table* t = r.table(*root, name, name)) return *t;
        r.errorAtTable(*root, name, fmt::format("[{}] is missing", name));
        return none;
    };
    const toml::table& kit = section("kit");
    // The fallbacks 1 and 2 are positions in the lists above and name the same publisher and
    // category as the defaults in PromoTable. Reordering the lists means changing these numbers as
    // well.
    p.publisher = AdTypes::e_publisher(pick(r, kit, "publisher", kPublishers, 1, "kit"));
    p.category = AdTypes::GameCategory(pick(r, kit, "category", kCategories, 2, "kit"));
    p.landscape = r.boolean(kit, "landscape", true, "kit");
    p.setup.ApplicationId = r.text(kit, "application_id", {}, "kit");
    p.setup.ProductName = r.text(kit, "product_name", {}, "kit");
    p.menuAdDelay = r.number(kit, "menu_ad_delay", 1, 0, 60, "kit");
    p.dailyBonus = r.integer(kit, "daily_bonus", 1000, 0, 1000000, "kit");
    p.offlineBonusHour = r.integer(kit, "offline_bonus_hour", 200, 0, 1000000, "kit");
    p.rewardToWatchAnotherVideo = r.integer(kit, "reward_to_watch_another_video", 0, 0, 1000000, "kit");

    const toml::table& hosts = section("hosts");
    p.setup.StorageHost = r.httpsAddress(hosts, "storage", "hosts");
    const std::string vellumark = r.httpsAddress(hosts, "vellumark", "hosts");
    // Four slots are filled from three addresses: the first two share one, which is why it is read
    // once into a variable.
    p.setup.PromotionHosts = {vellumark, vellumark, r.httpsAddress(hosts, "brambleworks", "hosts"),
                              r.httpsAddress(hosts, "ostrafen", "hosts")};

    const toml::table& links = section("links");
    p.setup.StoreUrl = r.httpsAddress(links, "store", "links");
    p.setup.PrivacyPolicyUrl = r.httpsAddress(links, "privacy_policy", "links");
    p.setup.MoreGamesUrl = r.httpsAddress(links, "more_games", "links");
    p.setup.YoutubeUrl = r.httpsAddress(links, "youtube", "links");
    p.setup.TwitterUrl = r.httpsAddress(links, "twitter", "links");
    p.setup.FacebookUrl = r.httpsAddress(links, "facebook", "links");
    p.setup.InstagramUrl = r.httpsAddress(links, "instagram", "links");

    const toml::table& design = section("design");
    Ad_Configs& c = p.record;
    c.SharePopDesign = designSwitch(r, design, "share");
    c.WatchToUnlockPopDesign = designSwitch(r, design, "watch_to_unlock");
    c.GiftBoxPopDesign = designSwitch(r, design, "gift_box");
    c.DailyGiftsPopDesign = designSwitch(r, design, "daily_gifts");
    c.OfflineEarningsPopDesign = designSwitch(r, design, "offline_earnings");
    c.CoinsAddedPopDesign = designSwitch(r, design, "coins_added");
    c.GiftBoxCoinsList = integers(r, design, "gift_box_coins", 0, 1000000, "design");
    c.AdPriorityList = integers(r, design, "ad_priority", 0, 1, "design");
    if (c.AdPriorityList.size() != 3) r.error(design.get("ad_priority"), "design", "'ad_priority' needs three entries: rewarded, interstitial, banner");

    c.M_Ad_ButtonAction = entries<Ad_ButtonAction>(r, *root, "button_action", "action", kActions,
                                                    [](Ad_ButtonAction& e, int k) { e.CurrentAction = AdTypes::Actiontype(k); });
    c.M_Ad_BannerAtPage = entries<Ad_BannerAtPage>(r, *root, "banner_at_page", "page", kPages,
                                                   [](Ad_BannerAtPage& e, int k) { e.CurrentPage = AdTypes::PageType(k); });
    r.reportUnknownKeys(*root);
    if (errors.size() != before) return false;
    out = std::move(p);
    return true;
}

namespace {
struct Shared : SharedTable<PromoTable> {
    std::string hostOverride;
    std::string caFile;
};
Shared& shared() {
    static Shared s;
    return s;
}

// Starts from the struct's own defaults and gives both switch lists their full length, with each
// entry numbered by its position. Lookup by position then finds an entry for each action and page
// even though no file was read.
PromoTable defaults() {
    PromoTable p;
    p.record.M_Ad_ButtonAction.resize(std::size(kActions));
    for (size_t k = 0; k < std::size(kActions); ++k) p.record.M_Ad_ButtonAction[k].CurrentAction = AdTypes::Actiontype(k);
    p.record.M_Ad_BannerAtPage.resize(std::size(kPages));
    for (size_t k = 0; k < std::size(kPages); ++k) p.record.M_Ad_BannerAtPage[k].CurrentPage = AdTypes::PageType(k);
    return p;
}
}  // namespace

bool PromoTable::loadShared(std::vector<std::string>& errors) {
    return shared().loadOnce(
        [](PromoTable& t, std::vector<std::string>& f) {
            return load(dataPath("promo.toml"), t, f);
        },
        [] { return defaults(); }, errors);
}

const PromoTable& PromoTable::get() {
    if (!shared().loaded) loadSharedLogged(loadShared, "The promotion table has faults; the kit runs on its defaults");
    return shared().table;
}

// Trailing slashes go because configureKit() appends a path that starts with one. A base that ends
// up empty leaves the file's hosts in force.
void PromoTable::overrideHosts(std::string base) {
    while (base.ends_with('/')) base.pop_back();
    shared().hostOverride = std::move(base);
}

// Only stored here; it takes effect when configureKit() next copies it into a kit.
void PromoTable::trustCertificate(std::string caFile) { shared().caFile = std::move(caFile); }

// The order matters: Setup is copied whole first, then the overrides are written over that copy,
// and only then is the address built from StorageHost. The shared table itself keeps the file's
// hosts.
void configureKit(AdManager& kit) {
    const PromoTable& p = PromoTable::get();
    kit.m_publisher = p.publisher;
    kit.Game_Category = p.category;
    kit.b_IslandScape = p.landscape;
    kit.menuAdDelay = p.menuAdDelay;
    kit.DailyBonus = p.dailyBonus;
    kit.OfflineBonus_Hour = p.offlineBonusHour;
    kit.RewardToWatchAnotherVideo = p.rewardToWatchAnotherVideo;
    kit.Setup = p.setup;
    if (const std::string& base = shared().hostOverride; !base.empty()) {
        kit.Setup.StorageHost = base;
        kit.Setup.PromotionHosts.fill(base);
    }
    // Assigned after Setup is copied, since that copy would overwrite it.
    kit.Setup.TrustedCaFile = shared().caFile;
    kit.AllCommonUrl = kit.Setup.StorageHost + "/ads2018/allcomman.xml";
    kit.M_Ad_Configs = p.record;
    // The record must be in place before these two calls, as they work on the kit's own copy of
    // it.
    kit.M_Ad_Configs.Awake();
    kit.M_Ad_Configs.OnEnable(GW_VERSION);
}

}  // namespace gw::content
