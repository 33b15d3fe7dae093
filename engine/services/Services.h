#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/services/ServiceTask.h"

namespace gw {

class AnalyticsService;
class ConsentService;
class RemoteConfigService;

// Where the device services reach out to; the content layer reads it from
// its data table, tests fill it in.
struct ServicesConfig {
    std::string remoteConfigUrl;       // https address of the switches document
    std::string caFile;                // CA bundle in place of the default one; empty: the default
    std::string debugGeography;        // "EEA", "not_EEA", or empty: as the consent request says
    std::string analyticsJournal = "analytics.jsonl";  // file name in the data folder
};

// The stand-ins for the phone's SDK services (remote configuration,
// analytics, consent), kept for one run. Their asynchronous calls complete
// at the downloads step of a frame, after the web requests of that frame.
class Services : public EngineSystem {
public:
    explicit Services(ServicesConfig config = {});
    ~Services() override;
    const char* systemName() const override { return "services"; }
    void completeDownloads() override;

    // The running engine's services, or null when none are installed.
    static Services* current();

    const ServicesConfig& config() const { return config_; }
    RemoteConfigService& remoteConfig() { return *remoteConfig_; }
    AnalyticsService& analytics() { return *analytics_; }
    ConsentService& consent() { return *consent_; }

    // A step polled each downloads step until it returns true.
    void poll(std::function<bool()> step);
    // A task that completes at the next downloads step with `error`.
    ServiceTaskPtr settleNext(std::string error = {});

private:
    ServicesConfig config_;
    std::unique_ptr<RemoteConfigService> remoteConfig_;
    std::unique_ptr<AnalyticsService> analytics_;
    std::unique_ptr<ConsentService> consent_;
    std::vector<std::function<bool()>> steps_;
};

}  // namespace gw
