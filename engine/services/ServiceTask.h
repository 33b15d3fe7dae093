#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Coroutine.h"

namespace gw {

// One asynchronous call into a device service. It completes on the main
// thread within a frame (the downloads step, or a tap on a form), never
// inside the call that started it, so a routine can `co_await WaitFor{task}`
// or a caller can hang a continuation on it with `then`.
class ServiceTask : public AsyncOperation {
public:
    using Continuation = std::function<void(const ServiceTask&)>;

    bool isDone() const override { return done_; }
    bool failed() const { return done_ && !error_.empty(); }
    const std::string& error() const { return error_; }  // empty on success

    // Runs when the task completes; at once if it already has.
    void then(Continuation fn);
    // Called by the services on the main thread.
    void finish(std::string error = {});

private:
    bool done_ = false;
    std::string error_;
    std::vector<Continuation> continuations_;
};

using ServiceTaskPtr = std::shared_ptr<ServiceTask>;

}  // namespace gw
