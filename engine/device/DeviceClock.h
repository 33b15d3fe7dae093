#pragma once

#include <chrono>
#include <cstdint>

namespace gw {

// The device's local clock. Scenarios and tests move it with an offset so
// daily and offline rewards can be checked without waiting.
class DeviceClock {
public:
    using clock = std::chrono::system_clock;

    static clock::time_point now() { return clock::now() + offset_; }
    static void advance(std::chrono::seconds by) { offset_ += by; }
    static void setOffset(std::chrono::seconds offset) { offset_ = offset; }
    static std::chrono::seconds offset() { return std::chrono::duration_cast<std::chrono::seconds>(offset_); }

private:
    static inline clock::duration offset_{0};
};

}  // namespace gw
