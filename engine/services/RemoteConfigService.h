#pragma once

#include <map>
#include <string>
#include <string_view>

#include "engine/core/Event.h"
#include "engine/services/ServiceTask.h"

namespace gw {

class Services;

enum class ServicesInitializationState { Uninitialized, Initializing, Initialized };

// What the fetch sends about the player and the game; we send nothing.
struct RemoteUserAttributes {};
struct RemoteAppAttributes {};

// The application configuration after a fetch: booleans by key.
class RemoteAppConfig {
public:
    bool HasKey(std::string_view key) const;
    // The key's boolean; `defaultValue` when it is missing or not a boolean.
    bool GetBool(std::string_view key, bool defaultValue = false) const;
    void replace(std::map<std::string, bool, std::less<>> values, std::map<std::string, std::string, std::less<>> others);

private:
    std::map<std::string, bool, std::less<>> booleans_;
    std::map<std::string, std::string, std::less<>> others_;  // keys of other types, as JSON text
};

struct RemoteConfigResponse {
    std::string url;
    int keys = 0;  // entries in the fetched document
};

// The remote configuration service with its services layer and anonymous
// sign-in. The fetch reads one small JSON object from the configured https
// address; keys it does not hold keep the caller's defaults.
class RemoteConfigService {
public:
    static constexpr const char* kPlayerIdKey = "ServicesPlayerId";

    explicit RemoteConfigService(Services& services) : services_(services) {}

    // Services layer.
    ServicesInitializationState state() const { return state_; }
    ServiceTaskPtr initialize();

    // Authentication: the anonymous player id is made once per install and kept.
    bool isSignedIn() const { return signedIn_; }
    const std::string& playerId() const { return playerId_; }
    ServiceTaskPtr signInAnonymously();

    // Remote configuration. `fetchCompleted` is raised on the main thread
    // before the task completes, only when a document was read.
    ServiceTaskPtr fetchConfigs(RemoteUserAttributes user, RemoteAppAttributes app);
    Event<const RemoteConfigResponse&> fetchCompleted;
    const RemoteAppConfig& appConfig() const { return appConfig_; }

    // A fresh random id in the 8-4-4-4-12 form, from the system's random source.
    static std::string newPlayerId();

private:
    std::string apply(const std::string& url, const std::string& body);

    Services& services_;
    ServicesInitializationState state_ = ServicesInitializationState::Uninitialized;
    bool signedIn_ = false;
    std::string playerId_;
    RemoteAppConfig appConfig_;
};

}  // namespace gw
