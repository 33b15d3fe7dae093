/*
 * Checks the analytics service and its journal, a file beside the settings database with one JSON
 * object on each line. The journal is read both as raw text and through readJournal, so that the
 * format and the reader are checked apart. A second install replaces the engine, as the next start
 * of the game would, while the file stays on disk.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <regex>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/services/AnalyticsService.h"
#include "engine/storage/Settings.h"
#include "tests/engine/services/ServicesFixture.h"

namespace gw {
namespace {

struct AnalyticsTest : test::ServicesFixture {
    AnalyticsService& analytics() { return services->analytics(); }
};

TEST_F(AnalyticsTest, the_dependency_check_completes_in_a_frame_with_available) {
    auto check = analytics().checkAndFixDependencies();
    // The task does not complete inside the call; the status stays Unknown until run has stepped a
    // frame.
    EXPECT_FALSE(check->isDone());
    EXPECT_EQ(analytics().dependencyStatus(), AnalyticsDependencyStatus::Unknown);
    ASSERT_TRUE(run(check));
    EXPECT_FALSE(check->failed());
    EXPECT_EQ(analytics().dependencyStatus(), AnalyticsDependencyStatus::Available);
}

TEST_F(AnalyticsTest, events_of_two_runs_append_to_the_journal_one_json_line_each) {
    analytics().logEvent("App_First_Install");
    install({});  // the next start
    // The quotes and the line break must be escaped, or this event would spread over two lines of
    // the journal.
    analytics().logEvent("Lvl_3_Start", {{"from", "menu"}, {"quote", "say \"hi\"\n"}});
    const std::filesystem::path journal = analytics().journalPath();
    EXPECT_EQ(journal, Settings::databasePath().parent_path() / "analytics.jsonl");

    std::ifstream in(journal);
    std::vector<nlohmann::json> lines;
    // The parser throws on a malformed line, which fails the test.
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["name"], "App_First_Install");
    EXPECT_TRUE(lines[0]["parameters"].is_object() && lines[0]["parameters"].empty());
    EXPECT_EQ(lines[1]["parameters"]["quote"], "say \"hi\"\n");
    EXPECT_TRUE(std::regex_match(lines[1]["time"].get<std::string>(),
                                 std::regex(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d(\.\d+)?Z)")));

    const std::vector<AnalyticsEvent> events = analytics().readJournal();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[1].name, "Lvl_3_Start");
    EXPECT_EQ(events[1].parameters, (std::vector<std::pair<std::string, std::string>>{{"from", "menu"}, {"quote", "say \"hi\"\n"}}));
}

TEST_F(AnalyticsTest, a_line_cut_short_by_a_crash_is_skipped_and_later_events_still_land) {
    analytics().logEvent("MenuPage_Play");
    // The fragment has no line break at its end, so an event simply appended to it would be lost
    // with it.
    std::ofstream(analytics().journalPath(), std::ios::app) << R"({"name":"Gun_Upgr)";  // the crash
    install({});
    analytics().logEvent("Gun_UpgradePage");
    const std::vector<AnalyticsEvent> events = analytics().readJournal();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].name, "MenuPage_Play");
    EXPECT_EQ(events[1].name, "Gun_UpgradePage");
}

}  // namespace
}  // namespace gw
