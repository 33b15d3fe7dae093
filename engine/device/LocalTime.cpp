/*
 * Converts between clock moments, tick counts and signed decimal stamps, checking a stamp's text,
 * kind bits and range before accepting it.
 */
#include "engine/device/LocalTime.h"

#include <charconv>
#include <ctime>

namespace gw {
namespace {

constexpr uint64_t kLocalKind = uint64_t(1) << 63;
constexpr uint64_t kUtcKind = uint64_t(1) << 62;
constexpr uint64_t kTickBits = kUtcKind - 1;

}  // namespace

// floor rounds towards the past on both sides of 1970: 50 ns before it gives -1 tick, where a
// plain cast would give 0.
LocalTime::LocalTime(DeviceClock::clock::time_point utc)
    : ticks_(kUnixEpochTicks + std::chrono::floor<Ticks>(utc.time_since_epoch()).count()) {}

LocalTime LocalTime::Now() { return LocalTime(DeviceClock::now()); }

std::optional<LocalTime> LocalTime::FromStamp(std::string_view text) {
    int64_t value = 0;
    const char* end = text.data() + text.size();
    const auto [at, error] = std::from_chars(text.data(), end, value);
    // from_chars stops at the first character it cannot use, so text is accepted only if it was
    // read to its end.
    if (text.empty() || error != std::errc() || at != end) return std::nullopt;
    const uint64_t bits = uint64_t(value);
    if ((bits & kLocalKind) && (bits & kUtcKind)) return std::nullopt;
    const int64_t ticks = int64_t(bits & kTickBits);
    if (ticks > kMaxTicks) return std::nullopt;
    LocalTime t;
    t.ticks_ = ticks;
    return t;
}

// The top bit makes the signed value negative: 0 ticks is written as -9223372036854775808.
std::string LocalTime::Stamp() const { return std::to_string(int64_t((uint64_t(ticks_) & kTickBits) | kLocalKind)); }

std::string LocalTime::ToString() const {
    const std::time_t seconds = std::time_t((ticks_ - kUnixEpochTicks) / Ticks::period::den);
    std::tm local{};
    char out[32] = "?";
    if (localtime_r(&seconds, &local)) std::strftime(out, sizeof out, "%Y-%m-%d %H:%M:%S", &local);
    return out;
}

}  // namespace gw
