/*
 * Completes a task once, running its continuations in the order added.
 */
#include "engine/services/ServiceTask.h"

namespace gw {

void ServiceTask::then(Continuation fn) {
    if (done_) {
        fn(*this);
        return;
    }
    continuations_.push_back(std::move(fn));
}

void ServiceTask::finish(std::string error) {
    if (done_) return;
    // Set first, so then() called inside a continuation runs at once.
    done_ = true;
    error_ = std::move(error);
    auto run = std::move(continuations_);
    for (auto& fn : run) fn(*this);
}

}  // namespace gw
