#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "tests/content/scenes/SceneFixture.h"
#include "engine/core/Core.h"
#include "engine/device/Reachability.h"
#include "engine/device/ShareSheet.h"
#include "engine/device/UrlOpener.h"
#include "engine/storage/Settings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/StaticVariables.h"
#include "game/promo/AdManager.h"
#include "game/promo_pages/RatePage.h"
#include "game/promo_pages/SocialBtnsController.h"
#include "game/promo_pages/ToastHandler.h"

using namespace gw;

namespace {

constexpr const char* kStorePage = "https://play.google.com/store/apps/details?id=com.vellumark.gravewake";
const std::vector<std::string> kFollowButtons{"FacebookBtn", "YoutubeBtn", "TwitterBtn", "InstagramBtn"};

// The kit as a launch makes it, with the menu loaded over it.
struct RateShareSocialTest : test::SceneFixture {
    void SetUp() override {
        SceneFixture::SetUp();
        UrlOpener::clearOpened();
        ShareSheet::clear();
        Reachability::setReachable(true);
    }
    void openMenu() { play("load \"Startup\"\nload \"0_Menu\"\nwait 0.3\nexpect active MainPage\n"); }
    void openRatePage() { play("tap Btn_RateClicked\nwait 0.5\nexpect active RatePage\n"); }
    static AdManager& kit() { return *AdManager::instance; }
    static bool active(const char* name) {
        const GameObject* go = GameObject::Find(name, true);
        return go && go->activeInHierarchy();
    }
    static int litStars() {
        int lit = 0;
        for (const auto& star : RatePage::instance->FillStars) lit += star->activeSelf();
        return lit;
    }
    // The follow button on show, or "" when none is.
    static std::string followShown() {
        std::string shown;
        for (const auto& name : kFollowButtons)
            if (active(name.c_str())) shown += (shown.empty() ? "" : "+") + name;
        return shown;
    }
    static bool interactable(const char* name) { return GameObject::Find(name, true)->GetComponent<Button>()->interactable; }
};

TEST_F(RateShareSocialTest, stars_lit_by_a_higher_choice_stay_lit_and_four_or_more_offer_the_store) {
    const struct {
        std::vector<int> stars;
        int lit;
        bool store;
    } cases[] = {
        {{3, 5}, 5, true},
        {{5, 2}, 5, false},
        {{2}, 2, false},
        {{4}, 4, true},
    };
    openMenu();
    for (const auto& c : cases) {
        SCOPED_TRACE(fmt::format("stars {}", fmt::join(c.stars, " then ")));
        openRatePage();
        EXPECT_EQ(litStars(), 0);
        EXPECT_FALSE(active("RateBtn"));
        EXPECT_FALSE(active("ThankYouBtn"));
        for (int s : c.stars) play(fmt::format("tap Btn_Star{}\n", s));
        EXPECT_EQ(litStars(), c.lit);
        EXPECT_EQ(active("RateBtn"), c.store);
        EXPECT_EQ(active("ThankYouBtn"), !c.store);
        // Away with a thank-you, and back with the game unrated for the next case.
        play(c.store ? "tap RateBtn\n" : "tap ThankYouBtn\n");
        play("pref set IsRated \"false\"\nload \"0_Menu\"\nwait 0.3\n");
    }
}

TEST_F(RateShareSocialTest, either_ending_rates_the_game_for_good_and_only_the_store_button_opens_the_store) {
    for (const char* ending : {"RateBtn", "ThankYouBtn"}) {
        SCOPED_TRACE(ending);
        Settings::SetString("IsRated", "false");
        UrlOpener::clearOpened();
        openMenu();
        int successes = 0;
        const uint64_t sub = RatePage::RateSuccessCallBack.subscribe([&] { ++successes; });
        openRatePage();
        play(fmt::format("tap Btn_Star{}\ntap {}\nframes 1\n", ending == std::string("RateBtn") ? 5 : 1, ending));
        RatePage::RateSuccessCallBack.unsubscribe(sub);
        EXPECT_EQ(successes, 1);
        EXPECT_FALSE(active("RatePage"));
        EXPECT_EQ(Settings::GetString("IsRated", ""), "true");
        EXPECT_EQ(UrlOpener::opened(), ending == std::string("RateBtn") ? std::vector<std::string>{kStorePage} : std::vector<std::string>{});
        // The button goes dead at once, and stays so in the next visit.
        EXPECT_FALSE(interactable("Btn_RateClicked"));
        play("load \"0_Menu\"\nwait 0.3\ntap Btn_RateClicked\nwait 0.5\nexpect inactive RatePage\n");
        EXPECT_FALSE(interactable("Btn_RateClicked"));
    }
}

TEST_F(RateShareSocialTest, the_follow_panel_shows_the_first_unused_network_from_the_stored_cursor_and_moves_past_it) {
    const struct {
        const char* name;
        int cursor;
        std::vector<const char*> used;
        std::string first, second;  // shown at the first and the second opening
        int storedAfterFirst;
    } cases[] = {
        {"cursor 2, Twitter used", 2, {"TwitterUsed"}, "InstagramBtn", "FacebookBtn", 4},
        {"cursor 2, Twitter and Facebook used", 2, {"TwitterUsed", "FacebookUsed"}, "InstagramBtn", "YoutubeBtn", 4},
        {"cursor 4 reads as 0", 4, {}, "FacebookBtn", "YoutubeBtn", 1},
        {"wraps past the end", 3, {"InstagramUsed", "FacebookUsed"}, "YoutubeBtn", "TwitterBtn", 2},
        {"all four used", 1, {"FacebookUsed", "YoutubeUsed", "TwitterUsed", "InstagramUsed"}, "", "", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Settings::SetInt("ScocialBtnType", c.cursor);
        for (const char* key : {"FacebookUsed", "YoutubeUsed", "TwitterUsed", "InstagramUsed"}) Settings::SetString(key, "false");
        for (const char* key : c.used) Settings::SetString(key, "true");
        openMenu();
        play("tap Btn_Settings\nwait 0.3\nexpect active SettingsPage\n");
        EXPECT_EQ(followShown(), c.first);
        EXPECT_EQ(Settings::GetInt("ScocialBtnType", -1), c.storedAfterFirst);
        EXPECT_EQ(SocialBtnsController::instance->IsFoundPossibility, !c.first.empty());
        play("tap Btn_SetBack\nwait 0.3\ntap Btn_Settings\nwait 0.3\n");
        EXPECT_EQ(followShown(), c.second);
    }
}

TEST_F(RateShareSocialTest, each_follow_opens_its_network_and_pays_its_coins_once_until_all_four_are_used) {
    openMenu();
    StaticVariables::_iTotalCoins(50);
    play("tap Btn_Settings\nwait 0.3\n");
    const SocialBtnsController& panel = *SocialBtnsController::instance;
    EXPECT_EQ(panel.FBCoinsTxt->text, std::to_string(panel.FBRewardCoins));
    EXPECT_EQ(panel.InstagramCoinsTxt->text, std::to_string(panel.InstagramRewardCoins));
    const KitSetup& links = kit().Setup;
    const struct {
        const char* button;
        int coins;
        std::string url;
        const char* usedKey;
    } follows[] = {
        {"FacebookBtn", panel.FBRewardCoins, links.FacebookUrl, "FacebookUsed"},
        {"YoutubeBtn", panel.YoutubeRewardCoins, links.YoutubeUrl, "YoutubeUsed"},
        {"TwitterBtn", panel.TwitterRewardCoins, links.TwitterUrl, "TwitterUsed"},
        {"InstagramBtn", panel.InstagramRewardCoins, links.InstagramUrl, "InstagramUsed"},
    };
    int total = 50;
    for (const auto& f : follows) {
        SCOPED_TRACE(f.button);
        ASSERT_GT(f.coins, 0);
        ASSERT_EQ(followShown(), f.button);
        play(fmt::format("tap {}\nexpect opened \"{}\"\n", f.button, f.url));
        EXPECT_EQ(Settings::GetString(f.usedKey, ""), "true");
        EXPECT_NE(followShown(), f.button);
        // Paid after its two seconds, once.
        play("wait 1.8\n");
        EXPECT_EQ(StaticVariables::_iTotalCoins(), total);
        play("wait 0.4\n");
        total += f.coins;
        EXPECT_EQ(StaticVariables::_iTotalCoins(), total);
    }
    EXPECT_EQ(followShown(), "");
    EXPECT_FALSE(panel.IsFoundPossibility);
    // Opened again, the panel stays empty and nothing more is paid.
    play("tap Btn_SetBack\nwait 0.3\ntap Btn_Settings\nwait 5\n");
    EXPECT_EQ(followShown(), "");
    EXPECT_EQ(StaticVariables::_iTotalCoins(), total);
    EXPECT_EQ(UrlOpener::opened().size(), 4u);
}

TEST_F(RateShareSocialTest, the_share_page_opens_only_when_designed_in_and_puts_the_store_link_on_the_clipboard) {
    openMenu();
    Ad_Configs& record = kit().M_Ad_Configs;
    record.RatingPopInLevels = {};
    record.SharingPopInLevels = {7};
    StaticVariables::_iTotalCoins(20);

    record.SharePopDesign = 0;
    kit().RunActions(AdManager::PageType::LCPage, 7);
    play("frames 2\nexpect log \"Sharepopup activated from xml but not designed\"\nexpect inactive SharePage\n");

    record.SharePopDesign = 1;
    kit().RunActions(AdManager::PageType::LCPage, 7);
    const GameObject* close = GameObject::Find("SharePage/PopUp/CloseBtn", true);
    play("wait 0.5\nexpect active SharePage\n");
    EXPECT_FLOAT_EQ(close->transform().localScale().x, 0);
    play("wait 2.6\n");
    EXPECT_FLOAT_EQ(close->transform().localScale().x, 1);
    play("tap Btn_ShareClick\nframes 1\nexpect inactive SharePage\npref expect IsFBShared \"true\"\n"
         "expect clipboard \"All New Exciting Game\\nhttps://play.google.com/store/apps/details?id=com.vellumark.gravewake\"\n");
    EXPECT_EQ(ShareSheet::lastTitle(), "Gravewake");
    EXPECT_EQ(ToastHandler::Instance->ToastTxt->text, "Link copied to the clipboard");
    EXPECT_EQ(StaticVariables::_iTotalCoins(), 20);

    // Its close button only closes it.
    ShareSheet::clear();
    kit().RunActions(AdManager::PageType::LCPage, 7);
    play("wait 3.1\ntap SharePage/PopUp/CloseBtn\nframes 1\nexpect inactive SharePage\nexpect clipboard \"\"\n");
}

}  // namespace
