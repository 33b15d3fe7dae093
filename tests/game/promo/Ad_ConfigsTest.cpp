/*
 * Checks how an advertising configuration is brought to its starting values: OnEnable replaces
 * some stored fields and leaves others alone, and InitValues copes with switch arrays that are too
 * short. The second test reads the captured log, since an entry that does not exist can be noticed
 * only there.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "game/promo/Ad_Configs.h"

namespace {

TEST(Ad_Configs, reset_overrides_stored_values_but_keeps_the_design_ones) {
    Ad_Configs c;
    c.M_Ad_ButtonAction.resize(9, {AdTypes::Actiontype::Launch_Ad, true});
    c.M_Ad_BannerAtPage.resize(10, {AdTypes::PageType::Menu, true});
    c.AdDelay = 90;
    c.RatingPopInLevels = {1};
    c.GiftPopInLevels = {4};
    c.MenuAdUrl = "https://promo.vellumark.example/PromotionXmls/Action.xml";
    c.GiftBoxPopDesign = 1;
    c.GiftBoxCoinsList = {300};
    c.AdPriorityList = {0, 1, 0};
    c.OnEnable("1.2");
    EXPECT_EQ(c.LocalVersion, "1.2");
    EXPECT_EQ(c.AdDelay, 20);
    // The negative of AdDelay: at time 0, 0 - (-20) gives 20 s elapsed, already equal to the
    // delay.
    EXPECT_EQ(c.LastAdShownTime, -20);
    EXPECT_EQ(c.RatingPopInLevels, (std::vector<int>{2, 5}));
    EXPECT_TRUE(c.GiftPopInLevels.empty());
    EXPECT_TRUE(c.MenuAdUrl.empty());
    EXPECT_EQ(c.GiftBoxPopDesign, 1);
    EXPECT_EQ(c.GiftBoxCoinsList, (std::vector<int>{300}));
    EXPECT_EQ(c.AdPriorityList, (std::vector<int>{0, 1, 0}));
    // Every entry was stored as active, so this proves both that 4 and 5 stay on and that the rest
    // are switched off.
    for (size_t k = 0; k < 9; ++k) EXPECT_EQ(c.M_Ad_ButtonAction[k].IsActive, k == 4 || k == 5) << k;
    for (size_t k = 0; k < 10; ++k) EXPECT_EQ(c.M_Ad_BannerAtPage[k].IsActive, k == 6) << k;
}

TEST(Ad_Configs, short_switch_arrays_are_reported_not_overrun) {
    Ad_Configs c;
    // Five entries end at index 4, so 4 can still be switched on while 5 can only be reported. The
    // banner array likewise ends one short of entry 6.
    c.M_Ad_ButtonAction.resize(5);
    c.M_Ad_BannerAtPage.resize(6);
    c.InitValues();
    EXPECT_TRUE(gw::Log::capturedContains("M_Ad_ButtonAction has 5 entries; entry 5 cannot be switched on"));
    EXPECT_TRUE(gw::Log::capturedContains("M_Ad_BannerAtPage has 6 entries; entry 6 cannot be switched on"));
    EXPECT_TRUE(c.M_Ad_ButtonAction[4].IsActive);
    EXPECT_TRUE(gw::Log::capturedContains("M_Ad_ButtonAction count=5"));
}

}  // namespace
