#pragma once

#include <algorithm>
#include <vector>

namespace gw {

// The enabled members of one kind that a system steps each frame. Members
// join in OnEnable and leave in OnDisable, and may do either while the set is
// being walked: a leaver leaves a hole closed after the walk, a joiner waits
// for the next walk.
template <class T>
class LiveSet {
public:
    void add(T* item) {
        if (std::find(items_.begin(), items_.end(), item) == items_.end()) items_.push_back(item);
    }
    void remove(T* item) {
        auto it = std::find(items_.begin(), items_.end(), item);
        if (it == items_.end()) return;
        if (walking_ > 0) {
            *it = nullptr;
            holes_ = true;
        } else {
            items_.erase(it);
        }
    }
    template <class Fn>
    void forEach(Fn&& fn) {
        ++walking_;
        const size_t n = items_.size();
        for (size_t i = 0; i < n; ++i)
            if (T* item = items_[i]) fn(*item);
        if (--walking_ == 0 && holes_) {
            std::erase(items_, nullptr);
            holes_ = false;
        }
    }
    size_t size() const { return items_.size(); }

private:
    std::vector<T*> items_;
    int walking_ = 0;
    bool holes_ = false;
};

}  // namespace gw
