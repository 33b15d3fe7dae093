/*
 * Reads the settings of the device services from a TOML file into a ServicesConfig and keeps one
 * shared copy. load() checks the three sections and hands over the result only if no error was
 * added. Command-line choices are written on top of the shared table: the certificate may be given
 * before or after loading, the consent geography only after.
 */
#include "content/ServicesTable.h"

#include <toml++/toml.h>

#include <fmt/format.h>

#include "content/DataReader.h"
#include "engine/core/Log.h"

namespace gw::content {

bool ServicesTable::load(const std::filesystem::path& file, ServicesTable& out, std::vector<std::string>& errors) {
    const size_t before = errors.size();
    auto root = parseTable(file, errors);
    if (!root) return false;
    DataReader r(file.filename().string(), errors);
    auto section = [&](std::string_view name) -> const toml::table& {
        static const toml::table none;
        if (const toml::table* t = r.table(*root, name, name)) return *t;
        r.errorAtTable(*root, name, fmt::format("[{}] is missing", name));
        return none;
    };
    ServicesTable s;
    const toml::table& remote = section("remote_config");
    // The host loses its trailing slashes and the path must begin with one, so joining them gives
    // exactly one slash between the two.
    std::string host = r.httpsAddress(remote, "host", "remote_config");
    while (host.ends_with('/')) host.pop_back();
    const std::string path = r.text(remote, "path", {}, "remote_config");
    if (remote.get("path") && !path.starts_with('/')) r.error(remote.get("path"), "remote_config", "'path' must start with '/'");
    s.config.remoteConfigUrl = host + path;

    const toml::table& consent = section("consent");
    const auto geography = r.oneOf(consent, "debug_geography", {"EEA", "not_EEA", "disabled"}, "consent");
    // Both "disabled" and no accepted value end up as an empty string, so only EEA or not_EEA is
    // passed on.
    s.config.debugGeography = geography && *geography != "disabled" ? *geography : "";

    const toml::table& analytics = section("analytics");
    s.config.analyticsJournal = r.text(analytics, "journal", {}, "analytics");
    const std::string& journal = s.config.analyticsJournal;
    // Refusing a slash or a leading dot keeps the journal directly inside the data folder, so
    // neither logs/a nor ../a is accepted.
    if (analytics.get("journal") && (journal.empty() || journal.find('/') != std::string::npos || journal.starts_with('.')))
        r.error(analytics.get("journal"), "analytics", "'journal' must be a plain file name in the data folder");
    r.reportUnknownKeys(*root);
    if (errors.size() != before) return false;
    out = std::move(s);
    return true;
}

namespace {
struct Shared : SharedTable<ServicesTable> {
    std::string caFile;
};
Shared& shared() {
    static Shared s;
    return s;
}
}  // namespace

bool ServicesTable::loadShared(std::vector<std::string>& errors) {
    Shared& s = shared();
    const bool whole = s.loadOnce(
        [](ServicesTable& t, std::vector<std::string>& f) {
            return load(dataPath("services.toml"), t, f);
        },
        [] { return ServicesTable{}; }, errors);
    // Loading replaces the whole table, including a certificate set earlier, so it is put back
    // from the copy kept beside the table.
    s.table.config.caFile = s.caFile;
    return whole;
}

const ServicesTable& ServicesTable::get() {
    if (!shared().loaded) loadSharedLogged(loadShared, "The services table has faults; the services run on their defaults");
    return shared().table;
}

void ServicesTable::trustCertificate(std::string caFile) {
    // Copied here first because the next line moves the string away. The table is written too, for
    // a certificate given after loading.
    shared().caFile = caFile;
    shared().table.config.caFile = std::move(caFile);
}

// No separate copy is kept, so a load that came after this call would overwrite the choice.
void ServicesTable::consentGeography(std::string geography) { shared().table.config.debugGeography = std::move(geography); }

}  // namespace gw::content
