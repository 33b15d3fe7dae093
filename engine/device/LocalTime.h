#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/device/DeviceClock.h"

namespace gw {

// A moment on the device's clock in the form the reward pages keep it: the
// decimal text of a signed 64-bit value whose bits 0-61 count 100 ns ticks
// since 0001-01-01 00:00:00 UTC and whose top bit marks a local time, so the
// text is negative. The zone only matters for display; two moments are
// compared as real elapsed time, which a change of summer time cannot skew.
class LocalTime {
public:
    using Ticks = std::chrono::duration<int64_t, std::ratio<1, 10'000'000>>;

    // Ticks from 0001-01-01 to 1970-01-01.
    static constexpr int64_t kUnixEpochTicks = 621'355'968'000'000'000;
    // The last tick of 9999-12-31, the latest moment the form holds.
    static constexpr int64_t kMaxTicks = 3'155'378'975'999'999'999;

    LocalTime() = default;
    explicit LocalTime(DeviceClock::clock::time_point utc);

    // The device clock's present moment, as tests and scenarios move it.
    static LocalTime Now();
    // nullopt for anything that is not such a stamp: not plain decimal text,
    // outside 64 bits, both kind bits set, or past the latest moment.
    static std::optional<LocalTime> FromStamp(std::string_view text);

    std::string Stamp() const;
    int64_t ticks() const { return ticks_; }
    // "2026-12-25 07:30:00" in the device's time zone, for the log.
    std::string ToString() const;

    friend Ticks operator-(const LocalTime& a, const LocalTime& b) { return Ticks(a.ticks_ - b.ticks_); }
    friend bool operator==(const LocalTime&, const LocalTime&) = default;

private:
    int64_t ticks_ = kUnixEpochTicks;  // UTC
};

}  // namespace gw
