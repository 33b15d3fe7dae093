/*
 * Takes the player from start-up to a parsed set of remote switches. The task from initialize()
 * must complete before signInAnonymously() succeeds, and fetchConfigs() refuses until sign-in has
 * set signedIn_. Each failure comes back as the task's error text and leaves the held
 * configuration as it was. A finished download goes through apply(), which swaps in the new values
 * and raises fetchCompleted before the task finishes.
 */
#include "engine/services/RemoteConfigService.h"

#include <nlohmann/json.hpp>

#include <array>
#include <random>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/net/WebRequest.h"
#include "engine/services/Services.h"
#include "engine/storage/Settings.h"

namespace gw {

// True also for a key whose value is not a boolean, although GetBool() then still returns the
// caller's default.
bool RemoteAppConfig::HasKey(std::string_view key) const { return booleans_.contains(key) || others_.contains(key); }

bool RemoteAppConfig::GetBool(std::string_view key, bool defaultValue) const {
    if (auto it = booleans_.find(key); it != booleans_.end()) return it->second;
    if (auto it = others_.find(key); it != others_.end())
        Log::warningf("Remote configuration: '{}' is {}, not a boolean", key, it->second);
    return defaultValue;
}

void RemoteAppConfig::replace(std::map<std::string, bool, std::less<>> values,
                              std::map<std::string, std::string, std::less<>> others) {
    // Both maps are replaced whole, so a key missing from the newest document is gone even if an
    // earlier fetch had it.
    booleans_ = std::move(values);
    others_ = std::move(others);
}

std::string RemoteConfigService::newPlayerId() {
    std::random_device source;
    std::array<uint8_t, 16> b{};
    for (size_t i = 0; i < b.size(); i += 4) {
        const uint32_t r = source();
        for (size_t k = 0; k < 4; ++k) b[i + k] = uint8_t(r >> (8 * k));
    }
    // Byte 6 keeps its low four bits (0xab becomes 0x4b) and byte 8 its low six (0xff becomes
    // 0xbf).
    b[6] = uint8_t((b[6] & 0x0f) | 0x40);  // version 4: random
    b[8] = uint8_t((b[8] & 0x3f) | 0x80);  // RFC 4122 variant
    std::string out;
    for (size_t i = 0; i < b.size(); ++i) {
        if (i == 4 || i == 6 || i == 8 || i == 10) out += '-';
        out += fmt::format("{:02x}", b[i]);
    }
    return out;
}

ServiceTaskPtr RemoteConfigService::initialize() {
    // A repeated call leaves an Initialized state alone, so sign-in stays possible meanwhile.
    if (state_ == ServicesInitializationState::Uninitialized) state_ = ServicesInitializationState::Initializing;
    auto task = services_.settleNext();
    // Attached before the task is returned, so the state is already Initialized when the caller's
    // own continuations run.
    task->then([this](const ServiceTask&) { state_ = ServicesInitializationState::Initialized; });
    return task;
}

ServiceTaskPtr RemoteConfigService::signInAnonymously() {
    if (state_ != ServicesInitializationState::Initialized)
        return services_.settleNext("Sign-in needs the services to be initialised first");
    // Made once and kept, so the player is the same one on every start.
    playerId_ = Settings::GetString(kPlayerIdKey, "");
    if (playerId_.empty()) {
        playerId_ = newPlayerId();
        Settings::SetString(kPlayerIdKey, playerId_);
    }
    // Set at once, so a fetch is accepted even before the returned task completes.
    signedIn_ = true;
    return services_.settleNext();
}

ServiceTaskPtr RemoteConfigService::fetchConfigs(RemoteUserAttributes, RemoteAppAttributes) {
    auto fail = [this](std::string error) {
        Log::error(error);
        return services_.settleNext(std::move(error));
    };
    if (!signedIn_) return fail("Remote configuration fetch needs a signed-in player");
    const std::string& url = services_.config().remoteConfigUrl;
    // The prefix test is case-sensitive, and an empty address fails it too.
    if (!url.starts_with("https://"))
        return fail(fmt::format("Remote configuration address \"{}\" is not an https address; nothing fetched", url));
    WebRequest::Options o;
    o.httpsOnly = true;
    o.maxBytes = 64 * 1024;
    o.caFile = services_.config().caFile;
    auto request = WebRequest::Get(url, o);
    auto task = std::make_shared<ServiceTask>();
    // The step shares ownership of the task, which therefore lives until the request is done even
    // if the caller drops it.
    services_.poll([this, request, task] {
        if (!request->isDone()) return false;
        std::string error = request->succeeded()
                                ? apply(request->url(), request->text())
                                : fmt::format("Remote configuration fetch failed: {}", request->error());
        // Offline is an everyday state of a phone; a bad document is a fault.
        if (!error.empty()) Log::write(request->succeeded() ? LogLevel::Error : LogLevel::Warning, error);
        task->finish(std::move(error));
        return true;
    });
    return task;
}

std::string RemoteConfigService::apply(const std::string& url, const std::string& body) {
    // With exceptions turned off, malformed text yields a discarded value, which the next check
    // turns into an error.
    const nlohmann::json doc = nlohmann::json::parse(body, nullptr, false);
    if (doc.is_discarded() || !doc.is_object())
        return fmt::format("Remote configuration from {} is not a JSON object; the defaults stay", url);
    std::map<std::string, bool, std::less<>> values;
    std::map<std::string, std::string, std::less<>> others;
    for (const auto& [key, value] : doc.items()) {
        if (value.is_boolean())
            values[key] = value.get<bool>();
        else
            others[key] = value.dump();
    }
    appConfig_.replace(std::move(values), std::move(others));
    // The count covers both kinds of value: {"a":true,"b":1} reports 2 keys, with "b" held as the
    // text 1.
    fetchCompleted(RemoteConfigResponse{url, int(doc.size())});
    return {};
}

}  // namespace gw
