/*
 * Builds the three services and drives their pending work: poll() queues a step, and
 * completeDownloads() runs the queued steps once, keeping those that return false.
 */
#include "engine/services/Services.h"

#include "engine/core/Engine.h"
#include "engine/services/AnalyticsService.h"
#include "engine/services/ConsentService.h"
#include "engine/services/RemoteConfigService.h"

namespace gw {

Services::Services(ServicesConfig config)
    : config_(std::move(config)),
      remoteConfig_(std::make_unique<RemoteConfigService>(*this)),
      analytics_(std::make_unique<AnalyticsService>(*this)),
      consent_(std::make_unique<ConsentService>(*this)) {}

Services::~Services() = default;

Services* Services::current() { return Engine::currentSystem<Services>(); }

void Services::poll(std::function<bool()> step) { steps_.push_back(std::move(step)); }

ServiceTaskPtr Services::settleNext(std::string error) {
    auto task = std::make_shared<ServiceTask>();
    // Finishing inside a queued step hands the caller an unfinished task, leaving time to attach
    // continuations.
    poll([task, error = std::move(error)] {
        task->finish(error);
        return true;
    });
    return task;
}

void Services::completeDownloads() {
    // Steps added while these run wait for the next frame.
    auto steps = std::move(steps_);
    // A moved-from vector has unspecified contents, so it is emptied before steps are added again.
    steps_.clear();
    for (auto& step : steps)
        if (!step()) steps_.push_back(std::move(step));
}

}  // namespace gw
