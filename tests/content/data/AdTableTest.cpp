/*
 * Checks that the shipped ad table loads and that its units can really be served, and that a
 * damaged copy is refused with a precise message. The first test builds the house network from the
 * loaded table and requests each unit through the general ad interface, one after another, waiting
 * out each unit's latency. The second edits the shipped file one fault at a time, so its expected
 * line numbers follow the layout of that file and shift when lines are added to it.
 */
#include <gtest/gtest.h>


#include "content/AdTable.h"
#include "content/DataReader.h"
#include "engine/core/Core.h"
#include "tests/support/EditedTable.h"

using namespace gw;
using namespace gw::content;

namespace {

TEST(AdTable, shipped_units_are_served_by_the_house_network) {
    std::vector<std::string> errors;
    ASSERT_TRUE(AdTable::loadShared(errors)) << (errors.empty() ? "" : errors.front());
    const AdTable& t = AdTable::get();
    using K = HouseAdUnit::Kind;
    const AdUnitEntry* inter = t.find(K::Interstitial, 0);
    ASSERT_TRUE(inter);
    EXPECT_EQ(inter->unit.id, "house-interstitial");
    EXPECT_TRUE(inter->preload);
    ASSERT_TRUE(t.find(K::Banner, 0) && t.find(K::Banner, 1));
    EXPECT_EQ(t.find(K::Banner, 0)->position, AdPosition::Bottom);
    EXPECT_EQ(t.find(K::Banner, 1)->position, AdPosition::TopLeft);
    EXPECT_TRUE(t.find(K::AppOpen, 0) && t.find(K::Rewarded, 0) && t.find(K::Rewarded, 1));
    EXPECT_FALSE(t.games.empty());

    Engine engine;
    engine.addSystem<HouseAdNetwork>(t.network());
    // Running totals compared after each unit, so both a missing answer and a double one show up
    // at the unit that caused it: if the third unit gets no ad, filled is 2 against 3.
    int filled = 0, expected = 0;
    for (const AdUnitEntry& e : t.units) {
        if (e.unit.kind == K::Banner) {
            auto view = AdNetwork::current()->CreateBannerView(e.unit.id, AdSize::Banner, e.position);
            view->OnBannerAdLoaded = [&] { ++filled; };
            view->LoadAd();
            // The answer arrives only while the engine runs, so the wait is the unit's own latency
            // plus a small margin: 0.85 seconds for a latency of 0.8.
            engine.runFor(e.unit.latency + 0.05);
            view->Destroy();
        } else {
            // Banners were handled above, so whatever is neither app-open nor rewarded is an
            // interstitial.
            const AdFormat f = e.unit.kind == K::AppOpen ? AdFormat::AppOpen
                             : e.unit.kind == K::Rewarded ? AdFormat::Rewarded : AdFormat::Interstitial;
            // The callback also runs for a failed load, with a null ad, which adds nothing to the
            // count.
            AdNetwork::current()->Load(f, e.unit.id, [&](AdNetwork::FullScreenAdPtr ad, auto) { filled += ad != nullptr; });
            engine.runFor(e.unit.latency + 0.05);
        }
        ++expected;
        EXPECT_EQ(filled, expected) << e.unit.id;
    }
}

TEST(AdTable, faults_name_file_line_and_key) {
    // The text to replace may span two lines, to pick out one unit when several share the same
    // value.
    struct Case {
        std::string from, to, fault;
    } cases[] = {
        {"fill = 1.0\nlatency = 0.8", "fill = 1.5\nlatency = 0.8", "ads.toml:23: unit 2: 'fill' is 1.5, outside 0..1"},
        {"format = \"app_open\"", "format = \"video\"", "ads.toml:10: unit 1: 'format' is \"video\""},
        {"key = \"key2\"", "key = \"key11\"", "ads.toml:29: unit 3: 'key' is \"key11\"; expected key1..key10"},
        {"id = \"house-interstitial-short\"", "id = \"house-interstitial\"", "unit 3: the id \"house-interstitial\" is used by an earlier unit"},
        {"key = \"key2\"\nid = \"house-interstitial-short\"", "key = \"key1\"\nid = \"x\"", "unit 3: an earlier unit of this format has the same key"},
        {"id = \"house-app-open\"", "id = \"\"", "ads.toml:12: unit 1: 'id' is empty"},
        {"id = \"house-app-open\"", "id = \"a\"\nposition = \"top\"", "unit 1: 'position' belongs to banners only"},
        {"position = \"top_left\"", "position = \"left\"", "'position' is \"left\""},
        {"latency = 0.5", "latency = -1", "unit 1: 'latency' is -1"},
    };
    test::TempDir dir;
    for (const auto& c : cases) {
        const auto file = test::editedTable(dir, "ads.toml", c.from, c.to);
        AdTable t;
        // A marker that a successful load would replace; finding it afterwards shows that the
        // failed load wrote nothing into the caller's table.
        t.games = {{"untouched"}};
        std::vector<std::string> errors;
        EXPECT_FALSE(AdTable::load(file, t, errors)) << c.to;
        EXPECT_TRUE(test::reportsFault(errors, c.fault));
        ASSERT_EQ(t.games.size(), 1u);  // a faulty file is never half used
        EXPECT_EQ(t.games[0].title, "untouched");
    }
}

}  // namespace
