/*
 * Decides whether an address may be opened, turns it into a web address, records it and, when real
 * opening is on, starts xdg-open in a separate process. webAddressFor makes the decision and
 * OpenURL acts only on its result, so the record and the browser get the same string. A refused
 * address is logged and not recorded.
 */
#include "engine/device/UrlOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <thread>

#include "engine/core/Log.h"

// POSIX leaves this declaration to the program; passing it on gives the child process the same
// environment.
extern char** environ;

namespace gw {
namespace {

constexpr std::string_view kStoreWebPage = "https://play.google.com/store/apps/details?id=";

// Only text is lowered, so prefix must already be in lower case.
bool startsWithNoCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), text.begin(), [](char p, char t) {
               return std::tolower(static_cast<unsigned char>(t)) == p;
           });
}

// Nothing a browser or a terminal could read as a second argument or a control sequence.
bool printableWithoutSpaces(std::string_view url) {
    return std::all_of(url.begin(), url.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return u > 0x20 && u < 0x7f;
    });
}

// These characters need no escaping, so the id can be appended to the store address as it is.
bool validPackageId(std::string_view id) {
    return !id.empty() && id.size() <= 255 && std::all_of(id.begin(), id.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '_';
    });
}

// The id of "market://details?id=…" (other query keys may follow).
std::optional<std::string> marketId(std::string_view url) {
    constexpr std::string_view prefix = "market://details?";
    if (!startsWithNoCase(url, prefix)) return std::nullopt;
    std::string_view query = url.substr(prefix.size());
    // Goes through the query pair by pair: in "a=1&id=com.x&b=2" the first pair is passed over and
    // the second gives "com.x". An id that fails the check does not end the search.
    while (!query.empty()) {
        const size_t amp = query.find('&');
        const std::string_view pair = query.substr(0, amp);
        if (pair.starts_with("id=") && validPackageId(pair.substr(3))) return std::string(pair.substr(3));
        if (amp == std::string_view::npos) break;
        query.remove_prefix(amp + 1);
    }
    return std::nullopt;
}

bool hasHost(std::string_view url) {
    const size_t start = url.find("://") + 3;
    const size_t end = url.find_first_of("/?#", start);
    const std::string_view host = url.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    return !host.empty() && host.front() != '@' && host.front() != ':';
}

void launchBrowser(const std::string& address) {
    char program[] = "xdg-open";
    std::string arg = address;
    char* argv[] = {program, arg.data(), nullptr};
    pid_t pid = 0;
    // posix_spawnp returns the error number itself instead of setting errno.
    if (const int err = posix_spawnp(&pid, program, nullptr, nullptr, argv, environ); err != 0) {
        Log::errorf("Could not start xdg-open for {} (error {})", address, err);
        return;
    }
    // Reaped aside so a slow browser start never holds up a frame.
    std::thread([pid] { waitpid(pid, nullptr, 0); }).detach();
}

}  // namespace

std::optional<std::string> UrlOpener::webAddressFor(std::string_view url) {
    if (!printableWithoutSpaces(url)) return std::nullopt;
    if (startsWithNoCase(url, "https://") || startsWithNoCase(url, "http://"))
        return hasHost(url) ? std::optional<std::string>(url) : std::nullopt;
    if (auto id = marketId(url)) return std::string(kStoreWebPage) + *id;
    return std::nullopt;
}

bool UrlOpener::OpenURL(std::string_view url) {
    const std::optional<std::string> address = webAddressFor(url);
    if (!address) {
        // The address may come from a remote document: keep control characters out of the log.
        std::string shown(url.substr(0, 200));
        for (char& c : shown)
            if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) == 0x7f) c = '?';
        Log::errorf("Refused to open \"{}\": only http, https and market links are opened", shown);
        return false;
    }
    Log::infof("Opening address {}", *address);
    // Recorded before the launch, so the result and the list tell what was accepted, not whether a
    // browser started.
    opened_.push_back(*address);
    if (openForReal_) launchBrowser(*address);
    return true;
}

}  // namespace gw
