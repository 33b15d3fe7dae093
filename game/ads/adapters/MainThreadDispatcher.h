#pragma once

#include <functional>
#include <mutex>
#include <vector>

// Actions handed over from any thread and run by the main thread when it
// works off the queue. Actions queued while the queue runs wait for the
// next pass, so an action that queues another cannot spin a frame forever.
class MainThreadDispatcher {
public:
    void Enqueue(std::function<void()> action) {
        std::lock_guard lock(mutex_);
        queue_.push_back(std::move(action));
    }
    void RunPending() {
        std::vector<std::function<void()>> now;
        {
            std::lock_guard lock(mutex_);
            now.swap(queue_);
        }
        for (auto& action : now) action();
    }

private:
    std::mutex mutex_;
    std::vector<std::function<void()>> queue_;
};
