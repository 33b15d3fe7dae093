/*
 * Loads services.toml through ServicesTable::load, first the shipped file and then texts written
 * to a temporary directory. Each faulty text is one known good text with a single piece changed,
 * so a failure points at one rule. The good text itself is loaded last, which shows that the
 * others failed because of their change.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "content/DataReader.h"
#include "content/ServicesTable.h"
#include "tests/support/TempDir.h"

using namespace gw::content;

namespace {

TEST(ServicesTable, the_shipped_table_names_an_https_document_and_asks_for_consent_as_in_the_eea) {
    ServicesTable t;
    std::vector<std::string> errors;
    ASSERT_TRUE(ServicesTable::load(dataPath("services.toml"), t, errors)) << (errors.empty() ? "" : errors.front());
    EXPECT_TRUE(t.config.remoteConfigUrl.starts_with("https://")) << t.config.remoteConfigUrl;
    EXPECT_EQ(t.config.debugGeography, "EEA");
    EXPECT_EQ(t.config.analyticsJournal, "analytics.jsonl");
}

TEST(ServicesTable, faults_name_file_line_and_what_is_wrong) {
    gw::test::TempDir dir;
    const std::string valid = "[remote_config]\nhost = \"https://config.example\"\npath = \"/rc.json\"\n"
                              "[consent]\ndebug_geography = \"disabled\"\n[analytics]\njournal = \"events.jsonl\"\n";
    // Edits a copy of the valid text at the first place where `line` occurs. The piece must be
    // there: with no match, find returns npos and replace throws std::out_of_range. An empty
    // replacement cuts the piece out.
    auto with = [&](const std::string& line, const std::string& replacement) {
        std::string text = valid;
        text.replace(text.find(line), line.size(), replacement);
        return text;
    };
    struct Case {
        std::string file;
        const char* message;
    } cases[] = {
        {with("https://config.example", "http://config.example"), "services.toml:2: remote_config: 'host' must be an https address"},
        {with("\"/rc.json\"", "\"rc.json\""), "services.toml:3: remote_config: 'path' must start with '/'"},
        {with("\"disabled\"", "\"Europe\""), "services.toml:5: consent: 'debug_geography' is \"Europe\"; expected one of EEA, not_EEA, disabled"},
        {with("\"events.jsonl\"", "\"../events.jsonl\""), "services.toml:7: analytics: 'journal' must be a plain file name"},
        {with("[consent]\ndebug_geography = \"disabled\"\n", ""), "services.toml:1: consent: [consent] is missing"},
        {with("journal = \"events.jsonl\"\n", ""), "analytics: 'journal' is missing"},
    };
    const auto file = dir.path() / "services.toml";
    for (const Case& c : cases) {
        // The unnamed stream closes at the end of this statement, so the text is on disk before
        // load reads it. Opening it also truncates what the previous case wrote.
        std::ofstream(file) << c.file;
        ServicesTable t;
        t.config.analyticsJournal = "untouched";
        std::vector<std::string> errors;
        EXPECT_FALSE(ServicesTable::load(file, t, errors)) << c.file;
        // The message may be part of any error in the list, so a directory in front of the file
        // name does no harm.
        EXPECT_TRUE(std::any_of(errors.begin(), errors.end(), [&](const std::string& e) { return e.find(c.message) != std::string::npos; }))
            << c.message << "\n got: " << (errors.empty() ? "nothing" : errors.front());
        EXPECT_EQ(t.config.analyticsJournal, "untouched");  // nothing taken from a faulty file
    }
    std::ofstream(file) << valid;
    ServicesTable t;
    std::vector<std::string> errors;
    ASSERT_TRUE(ServicesTable::load(file, t, errors));
    EXPECT_EQ(t.config.remoteConfigUrl, "https://config.example/rc.json");
    EXPECT_EQ(t.config.debugGeography, "");  // disabled: the request's own settings
}

}  // namespace
