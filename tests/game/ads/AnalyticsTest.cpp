/*
 * Checks how level events are named and how stored completion and failure counts feed those names.
 * With a controller present each event leaves a log line, so the tests read the captured log. The
 * counts are strings of 25 digits, in which digit n, counting from 1, belongs to level n.
 */
#include <gtest/gtest.h>

#include "engine/core/Core.h"
#include "engine/storage/Settings.h"
#include "game/ads/FirebaseAnalytics_RV.h"
#include "game/ads/FirebaseController.h"

namespace {

struct AnalyticsTest : testing::Test {
    gw::Engine engine;
    FirebaseAnalytics_RV* rv = nullptr;
    void SetUp() override {
        // The start origin is static and outlives a test, so a value left by an earlier one would
        // change the names here.
        FirebaseAnalytics_RV::_iStartFrom = 0;
        gw::GameObject* go = gw::GameObject::Create("Firebase");
        go->AddComponent<FirebaseController>();
        rv = go->AddComponent<FirebaseAnalytics_RV>();
    }
    static bool sent(const std::string& name) {
        for (const auto& l : gw::Log::captured())
            if (l.text == "Analytics event: " + name) return true;
        return false;
    }
};

TEST_F(AnalyticsTest, level_start_is_named_by_how_the_level_was_reached) {
    struct Case {
        int startFrom;
        const char* lfCount;
        const char* event;
    } cases[] = {
        {0, nullptr, "Lvl_7_Start"},
        {1, nullptr, "Lvl_7_Start_From_Pause"},
        {0, "0000001000000000000000000", "Lvl_7_Start_From_LF"},
        {0, "0000002000000000000000000", "Lvl_7_Start_From_LFMultipleTimes"},
        {1, "0000002000000000000000000", "Lvl_7_Start_From_Pause"},
    };
    for (const auto& c : cases) {
        gw::Log::clearCaptured();
        FirebaseAnalytics_RV::_iStartFrom = c.startFrom;
        // A null count leaves the string as it was. In the others level 7 has the digit at index
        // 6, and the last row shows that a start from pause wins over a count of 2.
        if (c.lfCount) FirebaseAnalytics_RV::_sLFCount(c.lfCount);
        rv->Call_IngameStartAnalytics(7);
        EXPECT_TRUE(sent(c.event)) << c.event;
        EXPECT_TRUE(gw::Log::capturedContains("-------Firebase LogFirebaseEvent IsFirebaseInitialized=False"));
    }
}

TEST_F(AnalyticsTest, three_completions_count_up_and_saturate_at_two) {
    // The fourth round repeats the third: the digit stays at 2, and so does the name.
    for (const char* suffix : {"_LC", "_LC_2ndTime", "_LC_MultipleTimes", "_LC_MultipleTimes"}) {
        gw::Log::clearCaptured();
        rv->Call_LCAnalytics(2);
        EXPECT_TRUE(sent(std::string("Lvl_2") + suffix)) << suffix;
    }
    EXPECT_EQ(FirebaseAnalytics_RV::_sLCCount(), "0200000000000000000000000");
    EXPECT_EQ(FirebaseAnalytics_RV::_sLCCount().size(), 25u);
    rv->Call_LFAnalytics(25);
    EXPECT_EQ(FirebaseAnalytics_RV::_sLFCount(), "0000000000000000000000001");
}

TEST_F(AnalyticsTest, without_a_sink_nothing_is_sent_or_counted) {
    gw::Object::Destroy(FirebaseController::Instance.get());
    engine.frame();
    gw::Log::clearCaptured();
    rv->Call_LCAnalytics(3);
    EXPECT_FALSE(gw::Log::capturedContains("Analytics event"));
    EXPECT_FALSE(gw::Settings::HasKey("LCCount"));
}

TEST_F(AnalyticsTest, a_damaged_counter_string_is_padded_not_overrun) {
    // Two digits grow to 25 with zeros on the right, keeping level 2's count of 1, and level 20
    // then raises index 19.
    FirebaseAnalytics_RV::_sLCCount("01");
    rv->Call_LCAnalytics(20);
    EXPECT_EQ(FirebaseAnalytics_RV::_sLCCount(), "0100000000000000000100000");
    rv->Call_LCAnalytics(0);
    EXPECT_TRUE(gw::Log::capturedContains("Analytics: no counter for level 0"));
}

}  // namespace
