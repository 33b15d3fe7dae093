/*
 * Sends notifications and reads them back from the schedule file, first intact and then with that
 * file rewritten by the test. The file outlasts a single test, so each one cancels everything
 * before it sends. There are two levels of recovery: a bad entry is dropped by itself, while a
 * file that cannot be parsed counts as empty, logs an error and is replaced by the next send.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/Log.h"
#include "engine/device/DeviceClock.h"
#include "engine/device/LocalNotifications.h"

using namespace gw;

namespace {

bool loggedError(std::string_view text) {
    for (const auto& l : Log::captured())
        if (l.level == LogLevel::Error && l.text.find(text) != std::string::npos) return true;
    return false;
}

TEST(LocalNotifications, the_schedule_is_kept_in_the_data_folder_with_every_field_and_cancelled_whole) {
    LocalNotification n;
    n.id = 77;
    n.delay = std::chrono::hours(48);
    n.title = "Gravewake";
    n.message = " Line one\n\"quoted\"\tand tabbed";
    n.ticker = "Ticker";
    n.sound = false;
    n.vibrate = true;
    n.lights = false;
    n.smallIcon = "bell";
    n.smallIconColor = Color(0, 0.5f, 0, 1);
    n.largeIcon = "app_icon";
    LocalNotifications::CancelAllNotifications();
    // Taken before sending, so the due time may lie slightly later than now + 172800 s; the
    // tolerance of 2 s absorbs that.
    const auto now = std::chrono::duration_cast<std::chrono::seconds>(DeviceClock::now().time_since_epoch()).count();
    LocalNotifications::SendNotification(n);
    n.id = 78;
    LocalNotifications::SendNotification(n);
    ASSERT_TRUE(std::filesystem::exists(LocalNotifications::schedulePath()));
    const auto kept = LocalNotifications::scheduled();
    ASSERT_EQ(kept.size(), 2u);
    const LocalNotification& k = kept[0];
    EXPECT_EQ(k.id, 77);
    EXPECT_EQ(kept[1].id, 78);
    EXPECT_EQ(k.delay, std::chrono::hours(48));
    EXPECT_NEAR(double(k.dueAt), double(now + 48 * 3600), 2);
    EXPECT_EQ(k.title, n.title);
    EXPECT_EQ(k.message, n.message);
    EXPECT_EQ(k.ticker, "Ticker");
    EXPECT_FALSE(k.sound);
    EXPECT_TRUE(k.vibrate);
    EXPECT_FALSE(k.lights);
    EXPECT_EQ(k.smallIcon, "bell");
    EXPECT_EQ(k.smallIconColor, Color(0, 0.5f, 0, 1));
    EXPECT_EQ(k.largeIcon, "app_icon");
    LocalNotifications::CancelAllNotifications();
    EXPECT_TRUE(LocalNotifications::scheduled().empty());
}

TEST(LocalNotifications, a_damaged_schedule_counts_as_empty_and_a_damaged_entry_is_skipped_alone) {
    LocalNotification n;
    n.message = " kept";
    LocalNotifications::CancelAllNotifications();
    LocalNotifications::SendNotification(n);
    const std::filesystem::path path = LocalNotifications::schedulePath();
    std::string text;
    {
        std::ifstream in(path);
        text.assign(std::istreambuf_iterator<char>(in), {});
    }
    // A second entry with its id turned to text.
    const std::string entry = text.substr(text.find('{'), text.rfind('}') - text.find('{') + 1);
    std::string damagedEntry = entry;
    // The notification was sent with its default id, so the text holds "id": 0, whose 7 characters
    // are replaced. If the spacing in the file changes, find yields npos and replace throws
    // out_of_range.
    damagedEntry.replace(damagedEntry.find("\"id\": 0"), 7, "\"id\": \"x\"");
    // The temporary stream is closed at the end of this statement, so the whole text is written
    // out before the schedule is read.
    std::ofstream(path) << "[" << entry << "," << damagedEntry << "]";
    const auto kept = LocalNotifications::scheduled();
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0].message, " kept");

    std::ofstream(path) << "[{\"id\": 1,";
    Log::clearCaptured();
    EXPECT_TRUE(LocalNotifications::scheduled().empty());
    EXPECT_TRUE(loggedError("is damaged"));
    // The next schedule starts it afresh.
    LocalNotifications::SendNotification(n);
    EXPECT_EQ(LocalNotifications::scheduled().size(), 1u);
}

}  // namespace
