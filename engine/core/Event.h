#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Object.h"

namespace gw {

// A list of subscribers, each optionally owned by an object: a subscriber
// whose owner has been removed is skipped and dropped, so nothing dangles.
template <class... Args>
class Event {
public:
    using Fn = std::function<void(Args...)>;

    uint64_t subscribe(Fn fn, Object* owner = nullptr) {
        subs_.push_back({++lastId_, Ref<Object>(owner), owner != nullptr, std::move(fn)});
        return lastId_;
    }
    void unsubscribe(uint64_t id) {
        for (auto& s : subs_)
            if (s.id == id) s.fn = nullptr;
    }
    void clear() { subs_.clear(); }

    // Subscribers added during the call are first called next time.
    void operator()(Args... args) {
        const size_t n = subs_.size();
        for (size_t i = 0; i < n; ++i) {
            if (subs_[i].owned && !subs_[i].owner) subs_[i].fn = nullptr;
            if (!subs_[i].fn) continue;
            Fn fn = subs_[i].fn;  // a subscriber may unsubscribe itself
            fn(args...);
        }
        std::erase_if(subs_, [](const Sub& s) { return !s.fn; });
    }

private:
    struct Sub {
        uint64_t id;
        Ref<Object> owner;
        bool owned;
        Fn fn;
    };
    std::vector<Sub> subs_;
    uint64_t lastId_ = 0;
};

}  // namespace gw
