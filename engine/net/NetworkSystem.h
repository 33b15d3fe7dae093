#pragma once

#include <atomic>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/net/WebRequest.h"

namespace gw {

// Runs web requests on worker threads and hands finished ones back on the
// main thread at the downloads step. Without it installed, requests
// fail at once with a clear error.
class NetworkSystem : public EngineSystem {
public:
    explicit NetworkSystem(int workers = 2);
    ~NetworkSystem() override;
    const char* systemName() const override { return "network"; }
    void completeDownloads() override;

    void submit(std::shared_ptr<WebRequest> request);
    size_t pending() const;

private:
    struct Finished {
        std::shared_ptr<WebRequest> request;
        WebRequest::Result result;
        long code;
        std::vector<uint8_t> body;
        std::string error;
    };
    void work();
    Finished perform(const std::shared_ptr<WebRequest>& request);

    mutable std::mutex mutex_;  // guards the two queues below; workers and main thread share them
    std::condition_variable wake_;
    std::deque<std::shared_ptr<WebRequest>> queue_;
    std::vector<Finished> finished_;
    size_t inFlight_ = 0;
    bool stopping_ = false;
    std::atomic<bool> abort_{false};  // read by transfers in flight so shutdown does not wait out timeouts
    std::vector<std::thread> workers_;
};

}  // namespace gw
