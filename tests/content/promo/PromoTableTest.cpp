/*
 * Checks that the shipped promo.toml loads and sets up an AdManager component, and that damaged
 * copies of it are refused with a message naming the fault. The first test loads the shared table,
 * applies it through configureKit to a kit made by hand, and reads back the stored values beside
 * those the reset puts over them. The second makes one edit per case, loads the copy into a
 * separate table and compares the fault text.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <regex>

#include "content/DataReader.h"
#include "content/PromoTable.h"
#include "engine/core/Core.h"
#include "tests/support/EditedTable.h"

using namespace gw;
using namespace gw::content;

namespace {

TEST(PromoTable, shipped_file_configures_the_kit_and_the_reset_holds_over_it) {
    std::vector<std::string> errors;
    // Loading comes first because configureKit is given no table of its own. It is an ASSERT
    // because the checks below mean nothing without a loaded table.
    ASSERT_TRUE(PromoTable::loadShared(errors)) << (errors.empty() ? "" : errors.front());
    Engine engine;
    auto* kit = GameObject::Create("AdManager")->AddComponent<AdManager>();
    Log::clearCaptured();
    configureKit(*kit);
    EXPECT_EQ(kit->m_publisher, AdManager::e_publisher::Vellumark);
    EXPECT_EQ(kit->Game_Category, AdManager::GameCategory::Action);
    EXPECT_TRUE(kit->b_IslandScape);
    EXPECT_EQ(kit->Setup.ApplicationId, "com.vellumark.gravewake");
    EXPECT_EQ(kit->Setup.ProductName, "Gravewake");
    EXPECT_EQ(kit->AllCommonUrl, "https://storage.vellumark.example/ads2018/allcomman.xml");
    const Ad_Configs& c = kit->M_Ad_Configs;
    // Stored values that the reset leaves alone.
    EXPECT_EQ(c.SharePopDesign, 1);
    EXPECT_EQ(c.GiftBoxCoinsList, (std::vector<int>{300, 500, 800}));
    EXPECT_EQ(c.AdPriorityList, (std::vector<int>{1, 1, 1}));
    EXPECT_EQ(c.LocalVersion, "0.1");
    // The reset: exactly Lvl_Win, Lvl_Fail and the Pause banner on.
    ASSERT_EQ(c.M_Ad_ButtonAction.size(), 9u);
    ASSERT_EQ(c.M_Ad_BannerAtPage.size(), 10u);
    // Positions count from 0, so 4 and 5 are the fifth and sixth entries, Lvl_Win and Lvl_Fail.
    for (size_t k = 0; k < 9; ++k) EXPECT_EQ(c.M_Ad_ButtonAction[k].IsActive, k == 4 || k == 5) << k;
    for (size_t k = 0; k < 10; ++k) EXPECT_EQ(c.M_Ad_BannerAtPage[k].IsActive, k == 6) << k;
    EXPECT_EQ(c.AdDelay, 20);
    // The negated delay: at time 0 the distance to the last ad is already 20, the full AdDelay.
    EXPECT_EQ(c.LastAdShownTime, -20);
    EXPECT_EQ(c.RatingPopInLevels, (std::vector<int>{2, 5}));
    EXPECT_EQ(c.SharingPopInLevels, (std::vector<int>{500}));
    EXPECT_EQ(c.LiveVersion, "-1");
    EXPECT_TRUE(Log::capturedContains("M_Ad_ButtonAction count=9"));
    EXPECT_TRUE(Log::capturedContains("Ad_Configs enabled"));
}

TEST(PromoTable, faults_name_file_line_and_key) {
    struct Case {
        std::string from, to, fault;
    } cases[] = {
        {"publisher = \"Vellumark\"", "publisher = \"Acme\"", "promo.toml:9: kit: 'publisher' is \"Acme\""},
        {"storage = \"https://storage.vellumark.example\"", "storage = \"http://storage.vellumark.example\"",
         "promo.toml:24: hosts: 'storage' must be an https address"},
        {"ad_priority = [1, 1, 1]", "ad_priority = [1, 1]", "'ad_priority' needs three entries"},
        {"action = \"Lvl_Fail\"", "action = \"Lvl_Win\"", "button_action 5: is \"Lvl_Win\"; position 5 belongs to \"Lvl_Fail\""},
        {"[[banner_at_page]]\npage = \"Loading\"\n", "", "needs 10 [[banner_at_page]] entries"},
        {"gift_box_coins = [300, 500, 800]", "gift_box_coins = [300, \"x\"]", "'gift_box_coins' holds whole numbers"},
    };
    test::TempDir dir;
    for (const auto& c : cases) {
        const auto file = test::editedTable(dir, "promo.toml", c.from, c.to);
        PromoTable t;
        // A marker value: finding -1 again after the failed load shows that the target table was
        // not written to.
        t.dailyBonus = -1;
        std::vector<std::string> errors;
        EXPECT_FALSE(PromoTable::load(file, t, errors)) << c.to;
        EXPECT_TRUE(test::reportsFault(errors, c.fault));
        EXPECT_EQ(t.dailyBonus, -1);  // a faulty file is never half used
    }
}

}  // namespace
