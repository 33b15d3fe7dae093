/*
 * Checks how a moment becomes a decimal stamp and comes back. A stamp is a signed 64-bit number
 * whose low 62 bits count 100 ns ticks from 0001-01-01 and whose top two bits give the kind; the
 * local kind sets the highest bit, which makes the stamp negative. The last test moves the device
 * clock, whose offset is shared state and is therefore reset before and after.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <string>

#include "engine/device/DeviceClock.h"
#include "engine/device/LocalTime.h"

using namespace gw;
using namespace std::chrono;

namespace {

sys_seconds utc(int y, unsigned m, unsigned d, int h = 0) { return sys_days(year(y) / month(m) / day(d)) + hours(h); }

TEST(LocalTime, a_moment_is_stored_as_its_utc_ticks_since_year_1_with_the_local_bit_and_read_back_to_the_tick) {
    const struct {
        sys_time<nanoseconds> at;
        int64_t ticks;
        const char* stamp;
    } cases[] = {
        {utc(1970, 1, 1), 621'355'968'000'000'000, "-8602016068854775808"},
        {utc(2000, 1, 1), 630'822'816'000'000'000, "-8592549220854775808"},
        {utc(2026, 12, 25, 6) + nanoseconds(1'234'567'891), 639'337'752'012'345'678, "-8584034284842430130"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stamp);
        // The last case adds 1234567891 ns, which is 12345678.91 ticks; the fraction is cut off,
        // so the ticks end in 12345678.
        const LocalTime t(time_point_cast<DeviceClock::clock::duration>(c.at));
        EXPECT_EQ(t.ticks(), c.ticks);
        EXPECT_EQ(t.Stamp(), c.stamp);
        const auto back = LocalTime::FromStamp(c.stamp);
        ASSERT_TRUE(back);
        EXPECT_EQ(*back, t);
        EXPECT_EQ(back->Stamp(), c.stamp);
    }
}

TEST(LocalTime, only_plain_decimal_stamps_of_the_form_are_read) {
    for (const char* bad : {"", "yesterday", "-8602016068854775808 ", " -8602016068854775808", "+5", "1e9", "0x10",
                            "-9223372036854775809", "18446744073709551615", "-1" /* both kind bits */,
                            "-6067993060854775808" /* one tick past 9999-12-31 */}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(LocalTime::FromStamp(bad));
    }
    EXPECT_EQ(LocalTime::FromStamp("-9223372036854775808")->ticks(), 0);  // 0001-01-01
    // The other kinds carry their ticks in the same bits.
    EXPECT_EQ(LocalTime::FromStamp("621355968000000000")->ticks(), LocalTime::kUnixEpochTicks);
    // This is 2^62 plus the epoch ticks 621355968000000000, so just the second highest bit is set
    // beside them.
    EXPECT_EQ(LocalTime::FromStamp("5233041986427387904")->ticks(), LocalTime::kUnixEpochTicks);
    EXPECT_EQ(LocalTime::FromStamp("-6067993060854775809")->ticks(), LocalTime::kMaxTicks);
}

TEST(LocalTime, now_follows_the_device_clock_that_tests_move) {
    DeviceClock::setOffset({});
    const LocalTime before = LocalTime::Now();
    DeviceClock::advance(hours(25));
    const auto moved = LocalTime::Now() - before;
    // The shifted reading is already taken, so the offset can go; the last check then measures
    // with the unshifted clock again.
    DeviceClock::setOffset({});
    EXPECT_GE(moved, hours(25));
    EXPECT_LT(moved, hours(25) + seconds(5));
    EXPECT_LT(LocalTime::Now() - before, seconds(5));
}

}  // namespace
