/*
 * Drives the menu's reward pages through scripted steps and checks when they open, what they show
 * and what they pay. The tests move the device clock instead of waiting for hours, then report the
 * menu page to the kit, which weighs the clock against two stored stamps and puts the daily gift
 * first when both pages are due. Opening a page restarts its stamp, so the order of visits within
 * a test decides what is due next. Payments are read as the change in the coin balance and from
 * the toast, and the waits in the scripts follow the times at which buttons grow in and pages
 * close.
 */
#include <gtest/gtest.h>

#include <climits>

#include <chrono>
#include <string>

#include <fmt/format.h>

#include "tests/content/scenes/SceneFixture.h"
#include "engine/core/Core.h"
#include "engine/device/DeviceClock.h"
#include "engine/device/LocalTime.h"
#include "engine/storage/Settings.h"
#include "engine/device/Screen.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/StaticVariables.h"
#include "game/promo/AdManager.h"
#include "game/promo_pages/CoinsAddedPopUp.h"
#include "game/promo_pages/DailyGiftPage.h"
#include "game/promo_pages/DateController.h"
#include "game/promo_pages/OfflineEarningsPage.h"
#include "game/promo_pages/RewardCredit.h"

using namespace gw;

namespace {

using Desc = AdTypes::RewardDescType;

// A launch that has reached the menu, its first-run stamps written; the
// pages open as they do after a scene reports the menu page to the kit.
struct RewardPagesTest : test::SceneFixture {
    // The clock offset is cleared before "Startup" loads, because the launch writes the first-run
    // stamps and the tests count their hours from those.
    void SetUp() override {
        SceneFixture::SetUp();
        DeviceClock::setOffset({});
        SceneManager::LoadScene("Startup");
        engine.frame();
        play("wait 3.5\nexpect scene \"0_Menu\"\n");
    }
    // The offset is static and outlives the test, so hours advanced here would otherwise carry
    // over into whatever runs next.
    void TearDown() override {
        DeviceClock::setOffset({});
        SceneFixture::TearDown();
    }
    static AdManager& kit() { return *AdManager::instance; }
    // Both stamps at the present moment, as a first run leaves them.
    static void stampsNow() {
        DateController::Instance->SetOfflineEarningLastTime();
        DateController::Instance->SetDailyGiftLastTime();
    }
    static int coins() { return StaticVariables::_iTotalCoins(); }
    static std::string text(const Ref<Text>& t) { return t->text; }
    // Passing true also finds inactive objects, so the text can be read whether or not the toast
    // is showing at that moment.
    static std::string toast() { return GameObject::Find("ToastTxt", true)->GetComponent<Text>()->text; }
    static bool open(const char* page) { return GameObject::Find(page, true)->activeSelf(); }
};

TEST_F(RewardPagesTest, the_first_run_stamps_both_times_and_nothing_is_offered_within_the_hour) {
    const auto gift = LocalTime::FromStamp(Settings::GetString("DailyGiftLastTime", ""));
    const auto offline = LocalTime::FromStamp(Settings::GetString("OfflineEarningsLastTime", ""));
    ASSERT_TRUE(gift && offline);
    // Ten seconds leave room for the 3.5 s that SetUp waits between the launch and this check.
    EXPECT_LT(std::chrono::abs(*gift - LocalTime::Now()), std::chrono::seconds(10));
    EXPECT_LT(std::chrono::abs(*gift - *offline), std::chrono::seconds(1));
    // The clock step counts in hours: 0.9 is short of the one whole hour offline earnings need and
    // far short of the gift's day.
    play("clock advance 0.9\nkit page Menu\nexpect inactive DailyGiftPage\nexpect inactive OfflineEarningsPage\n");
    // A later launch finds them and keeps them.
    const std::string before = Settings::GetString("OfflineEarningsLastTime", "");
    // The kit survives scene loads, so it has to be destroyed for "Startup" to go through a launch
    // again with the stamps already stored.
    Object::Destroy(kit().gameObject());
    engine.frame();
    SceneManager::LoadScene("Startup");
    engine.frame();
    play("expect log \"---------------- Timings already saved\"\n");
    EXPECT_EQ(Settings::GetString("OfflineEarningsLastTime", ""), before);
}

TEST_F(RewardPagesTest, offline_earnings_pay_per_whole_hour_away_up_to_five_hours) {
    // Part hours are dropped and the count stops at five: 4.99 hours pay 4 * 200 = 800, and 23.5
    // hours pay 5 * 200 = 1000. The longest absence stays under 24 hours so that the daily gift,
    // which goes first, never becomes due here.
    const struct {
        const char* hours;
        int coins;  // 0: not offered
    } cases[] = {{"0.99", 0}, {"1.0", 200}, {"1.99", 200}, {"4.99", 800}, {"5.0", 1000}, {"23.5", 1000},
                 {"-30", 0} /* a clock put back */};
    // The sums in the table are written out for 200 coins an hour, so another rate stops the test
    // here instead of failing case by case.
    ASSERT_EQ(kit().OfflineBonus_Hour, 200);
    const int bonus = kit().RewardToWatchAnotherVideo;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.hours);
        // Advances add up over the loop. Fresh stamps make each case measure its own hours only,
        // not those of the cases before it.
        stampsNow();
        const int before = coins();
        play(fmt::format("clock advance {}\nkit page Menu\nexpect inactive DailyGiftPage\n", c.hours));
        if (!c.coins) {
            play("expect inactive OfflineEarningsPage\n");
            continue;
        }
        // CoinsTxt shows the bare offer, while the claim pays RewardToWatchAnotherVideo on top, so
        // the toast and the balance carry the larger sum. The first wait lets the Claim button
        // grow in, and the second lets the page finish closing.
        play(fmt::format("expect active OfflineEarningsPage\nexpect text CoinsTxt \"{}\"\nwait 1.2\n"
                         "tap OfflineEarningsPage/PopUp/Claim\nexpect text ToastTxt \"{} coins added successfully\"\n"
                         "wait 1.6\nexpect inactive OfflineEarningsPage\n",
                         c.coins, bonus + c.coins));
        EXPECT_EQ(coins() - before, bonus + c.coins);
    }
}

TEST_F(RewardPagesTest, with_both_due_only_the_daily_gift_opens_and_offline_earnings_come_at_the_next_visit) {
    const std::string offlineStamp = Settings::GetString("OfflineEarningsLastTime", "");
    const std::string giftStamp = Settings::GetString("DailyGiftLastTime", "");
    play("clock advance 25\nkit page Menu\nexpect active DailyGiftPage\nexpect inactive OfflineEarningsPage\n");
    // The gift's stamp moves as soon as its page opens, before any claim. The offline stamp must
    // stay put, or the hours away would be lost while the gift has its turn.
    EXPECT_EQ(Settings::GetString("OfflineEarningsLastTime", ""), offlineStamp);
    EXPECT_NE(Settings::GetString("DailyGiftLastTime", ""), giftStamp);
    // At the second visit the gift's new stamp is only moments old, so offline earnings get their
    // turn. Their stamp still lies 25 hours back, which the five-hour limit turns into 5 * 200 =
    // 1000.
    play("expect text RewardValueTxt \"1000\"\nwait 1.5\ntap DailyGiftPage/PopUp/Claim\nwait 1.6\nexpect inactive DailyGiftPage\n"
         "kit page Menu\nexpect inactive DailyGiftPage\nexpect active OfflineEarningsPage\nexpect text CoinsTxt \"1000\"\n");
    EXPECT_NE(Settings::GetString("OfflineEarningsLastTime", ""), offlineStamp);
}

TEST_F(RewardPagesTest, a_claimed_gift_saturates_the_coins_instead_of_wrapping_them) {
    const int paid = kit().RewardToWatchAnotherVideo + kit().DailyBonus;
    // With 100 coins of room left, a payment above 100 would overflow an int, so the balance must
    // stop at INT_MAX. The last case has no room at all, and the first has plenty and must log
    // nothing.
    const std::pair<int, int> cases[] = {{5000, 5000 + paid}, {INT_MAX - 100, INT_MAX}, {INT_MAX, INT_MAX}};
    for (auto [held, total] : cases) {
        SCOPED_TRACE(held);
        StaticVariables::_iTotalCoins(held);
        // Without this, a "saturate" line from the case before would still be found by the check
        // below.
        Log::clearCaptured();
        play("clock advance 25\nkit page Menu\nexpect active DailyGiftPage\nwait 1.5\ntap DailyGiftPage/PopUp/Claim\n"
             "wait 1.6\nexpect inactive DailyGiftPage\n");
        EXPECT_EQ(coins(), total);
        EXPECT_EQ(Log::capturedContains("saturate"), total == INT_MAX);
    }
}

TEST_F(RewardPagesTest, a_daily_gift_closed_unclaimed_pays_nothing_and_comes_again_a_day_after_it_opened) {
    // With the gift not yet due at 23.9 hours, offline earnings would open in its place and get in
    // the way, so they are switched off.
    kit().M_Ad_Configs.OfflineEarningsPopDesign = 0;
    play("clock advance 25\nkit page Menu\nexpect active DailyGiftPage\nwait 2\n");
    // The close button grows in only after 2.5 s.
    EXPECT_EQ(DailyGiftPage::Instance->CloseBtn->transform().localScale().x, 0);
    // The day runs from the opening, not from the close: 23.9 hours are too few, and the further
    // 0.2 make 24.1.
    play("wait 1.1\ntap DailyGiftPage/PopUp/CloseBtn\nexpect inactive DailyGiftPage\n"
         "clock advance 23.9\nkit page Menu\nexpect inactive DailyGiftPage\n"
         "clock advance 0.2\nkit page Menu\nexpect active DailyGiftPage\n");
    EXPECT_EQ(coins(), 0);
}

TEST_F(RewardPagesTest, a_design_switch_at_0_keeps_its_page_away) {
    kit().M_Ad_Configs.DailyGiftsPopDesign = 0;
    // The gift is overdue but switched off, and it must not hold up the offline page, which is due
    // as well.
    play("clock advance 25\nkit page Menu\nexpect inactive DailyGiftPage\nexpect active OfflineEarningsPage\n");
    kit().M_Ad_Configs.OfflineEarningsPopDesign = 0;
    // Three more hours would earn 600 coins, so only the switch can be keeping the page away.
    play("wait 1.2\ntap OfflineEarningsPage/PopUp/Claim\nwait 1.6\nclock advance 3\nkit page Menu\n"
         "expect inactive OfflineEarningsPage\n");
}

TEST_F(RewardPagesTest, a_watched_video_doubles_the_offer_and_the_toast_says_what_was_paid) {
    // The desktop grants the video at once through the ad facade; a phone's
    // video closed early is a scenario's.
    const struct {
        const char* page;
        const char* advance;
        int paid;
    } cases[] = {
        {"DailyGiftPage", "25", 2000},
        {"OfflineEarningsPage", "3", 1200},
    };
    // With the flat extra at zero the payment is exactly twice the offer: 2 * 1000 for the gift,
    // and 2 * 3 * 200 = 1200 for three hours away.
    kit().RewardToWatchAnotherVideo = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.page);
        stampsNow();
        const int before = coins();
        play(fmt::format("clock advance {}\nkit page Menu\nexpect active {}\nwait 1.5\n", c.advance, c.page));
        play(fmt::format("tap {}/PopUp/ClaimDouble\n", c.page));
        EXPECT_EQ(toast(), fmt::format("{} coins added successfully", c.paid));
        EXPECT_EQ(coins() - before, c.paid);
        // Nothing more while it closes: neither a tap nor a late answer.
        play(fmt::format("tap {0}/PopUp/Claim\ntap {0}/PopUp/ClaimDouble\n", c.page));
        // Calls the kit's video callback directly, as an answer would that arrives after the offer
        // has already been paid.
        kit().VideoWatchedSuccessfully(true);
        EXPECT_EQ(coins() - before, c.paid);
        // Brackets the closing time: the page is still there after 1.3 s, which gives the extra
        // taps above a page to land on, and gone 0.3 s later.
        play(fmt::format("wait 1.3\nexpect active {0}\nwait 0.3\nexpect inactive {0}\n", c.page));
    }
}

TEST_F(RewardPagesTest, the_coins_added_line_thanks_for_each_kind_of_reward_and_keeps_its_text_for_the_others) {
    const struct {
        Desc type;
        const char* desc;
    } cases[] = {
        {Desc::WatchVideo, "Thank you for Watching!"}, {Desc::Sharing, "Thank you for Sharing!"},
        {Desc::Rating, "Thank you for Rating!"},       {Desc::Gift, "Claim your gift."},
        {Desc::Notification, ""},                      {Desc::Other, ""},
        {Desc::WelcomeGift, "kept"},                   {Desc(7), "kept"},
        {Desc(-1), "kept"},
    };
    CoinsAddedPopUp& page = *CoinsAddedPopUp::instance;
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.type));
        // The marker tells a type that leaves the line alone from one that sets it to an empty
        // text.
        page.Desc->text = "kept";
        page.Open(300, c.type);
        EXPECT_EQ(text(page.Desc), c.desc);
        EXPECT_EQ(text(page.RewardDesc), "300");
        play("wait 3.1\ntap CoinsAddedPopUp/PopUp/ClaimBtn\nexpect inactive CoinsAddedPopUp\n");
    }
}

TEST_F(RewardPagesTest, the_coins_added_page_pays_what_its_toast_says_into_the_balance_the_coins_came_to) {
    const struct {
        RewardCredit::Wallet wallet;
        bool doubled;
        int toastSays;
        int gameCoins, demoCoins;  // added by the page
    } cases[] = {
        {RewardCredit::Wallet::Game, false, 350, 350, 0},
        {RewardCredit::Wallet::Game, true, 650, 650, 0},
        // The demo put its 300 into "MyCoins" before it opened the page.
        {RewardCredit::Wallet::Demo, false, 350, 0, 50},
        {RewardCredit::Wallet::Demo, true, 650, 0, 350},
    };
    // A plain claim pays 300 + 50 = 350 and a doubled one 2 * 300 + 50 = 650. For the demo wallet
    // the page adds that sum less the 300 already there, so 50 and 350.
    kit().RewardToWatchAnotherVideo = 50;
    CoinsAddedPopUp& page = *CoinsAddedPopUp::instance;
    for (const auto& c : cases) {
        SCOPED_TRACE(fmt::format("{} {}", int(c.wallet), c.doubled));
        const int game = coins(), demo = RewardCredit::MyCoins();
        if (c.wallet == RewardCredit::Wallet::Demo) page.Open(300, Desc::WatchVideo, c.wallet);
        else page.Open(300, Desc::Gift);
        if (c.doubled) {
            // The desktop grants the video at once.
            play("wait 1\ntap CoinsAddedPopUp/PopUp/Claim2XBtn\n");
            play("wait 0.4\nexpect active CoinsAddedPopUp\nwait 0.2\nexpect inactive CoinsAddedPopUp\n");
        } else {
            play("wait 3.1\ntap CoinsAddedPopUp/PopUp/ClaimBtn\nexpect inactive CoinsAddedPopUp\n");
        }
        EXPECT_EQ(toast(), fmt::format("{} coins added successfully", c.toastSays));
        EXPECT_EQ(coins() - game, c.gameCoins);
        EXPECT_EQ(RewardCredit::MyCoins() - demo, c.demoCoins);
    }
    // Reads the stored value itself: a starting 100 plus the two demo additions. The -1 default
    // would show up if the key had never been written.
    EXPECT_EQ(Settings::GetInt("MyCoins", -1), 100 + 50 + 350);
}

TEST_F(RewardPagesTest, coins_still_on_show_are_paid_when_the_coins_added_page_opens_again) {
    kit().RewardToWatchAnotherVideo = 0;
    CoinsAddedPopUp::instance->Open(100, Desc::Gift);
    CoinsAddedPopUp::instance->Open(500, Desc::Gift);
    // The second Open pays the first 100 at once, before any tap. The later claim then adds only
    // its own 500.
    EXPECT_EQ(coins(), 100);
    play("wait 3.1\ntap CoinsAddedPopUp/PopUp/ClaimBtn\n");
    EXPECT_EQ(coins(), 600);
}

TEST_F(RewardPagesTest, pages_slide_in_and_grow_their_buttons_in_on_time) {
    const struct {
        const char* page;
        const char* button;
        float delay;
    } cases[] = {
        {"DailyGiftPage", "ClaimDouble", 0.6f},       {"DailyGiftPage", "Claim", 0.8f},
        {"DailyGiftPage", "CloseBtn", 2.5f},          {"OfflineEarningsPage", "ClaimDouble", 0.4f},
        {"OfflineEarningsPage", "Claim", 0.6f},       {"CoinsAddedPopUp", "Claim2XBtn", 0.4f},
        {"CoinsAddedPopUp", "ClaimBtn", 2.5f},
    };
    // Opens the pages directly, past the stamps and the menu visit, so that the same page can be
    // opened several times in a row without moving the clock.
    const auto openPage = [&](std::string_view page) {
        if (page == "DailyGiftPage") DailyGiftPage::Instance->Open();
        else if (page == "OfflineEarningsPage") OfflineEarningsPage::Instance->Open(2);
        else CoinsAddedPopUp::instance->Open(100, Desc::Gift);
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(fmt::format("{} {}", c.page, c.button));
        openPage(c.page);
        GameObject* popUp = GameObject::Find(fmt::format("{}/PopUp", c.page));
        GameObject* button = GameObject::Find(fmt::format("{}/PopUp/{}", c.page, c.button));
        const float restY = std::string_view(c.page) == "CoinsAddedPopUp" ? -20.f : 0.f;
        // Read before any frame has run since Open, so this is the position the slide starts from.
        const glm::vec3 start = popUp->transform().localPosition();
        EXPECT_EQ(start, std::string_view(c.page) == "CoinsAddedPopUp" ? glm::vec3(0, 1000, 0) : glm::vec3(-1000, 0, 0));
        EXPECT_EQ(button->transform().localScale().x, 0);
        // Stops 0.05 s short of the delay, when the button must still have no size. After 0.6 s
        // more it must be at full size, so a button due at 2.5 s is checked at 2.45 and 3.05 s.
        play(fmt::format("wait {}\n", c.delay - 0.05f));
        EXPECT_EQ(button->transform().localScale().x, 0);
        play("wait 0.6\n");
        EXPECT_EQ(button->transform().localScale(), glm::vec3(1));
        EXPECT_EQ(popUp->transform().localPosition(), glm::vec3(0, restY, 0));
        GameObject::Find(c.page, true)->SetActive(false);
    }
}

TEST_F(RewardPagesTest, every_page_fits_the_smallest_window_and_answers_its_taps_there) {
    Screen::setSize(800, 480);
    // The rows depend on their order: the 25 hours advanced for the gift also make offline
    // earnings due, and the second row only has to visit the menu again to get them.
    const struct {
        const char* page;
        const char* claim;
        const char* opened;  // how it comes
    } cases[] = {
        {"DailyGiftPage", "Claim", "clock advance 25\nkit page Menu\n"},
        {"OfflineEarningsPage", "Claim", "kit page Menu\n"},
        {"CoinsAddedPopUp", "ClaimBtn", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.page);
        if (!*c.opened) CoinsAddedPopUp::instance->Open(100, Desc::Gift);
        // The slowest button starts to grow at 2.5 s, so after 3.1 s the boxes are measured at
        // their full size.
        play(fmt::format("{}expect active {}\nwait 3.1\n", c.opened, c.page));
        for (const RectTransform* r : GameObject::Find(c.page)->GetComponentsInChildren<RectTransform>()) {
            const glm::vec4 box = r->worldRect();
            EXPECT_TRUE(box.x >= 0 && box.y >= 0 && box.x + box.z <= 800 && box.y + box.w <= 480) << r->name();
        }
        const int before = coins();
        play(fmt::format("tap {0}/PopUp/{1}\nwait 1.6\nexpect inactive {0}\n", c.page, c.claim));
        EXPECT_GT(coins(), before);
    }
}

TEST_F(RewardPagesTest, an_unreadable_stamp_counts_as_absent_and_its_count_starts_again_with_a_warning) {
    for (const char* bad : {"yesterday", "", "12 34", "-1"}) {
        SCOPED_TRACE(bad);
        Settings::SetString("DailyGiftLastTime", bad);
        Log::clearCaptured();
        // The 30 hours would make a gift with a readable stamp due. Here the visit only writes a
        // new stamp, and offline earnings open instead.
        play("clock advance 30\nkit page Menu\nexpect inactive DailyGiftPage\nexpect log \"DailyGiftLastTime holds\"\n");
        EXPECT_TRUE(LocalTime::FromStamp(Settings::GetString("DailyGiftLastTime", "")));
        // The offline page is claimed to clear the way, then 24.1 hours from the new stamp bring
        // the gift. Claiming that too leaves no page open for the next bad value.
        play("wait 1.2\ntap OfflineEarningsPage/PopUp/Claim\nwait 1.6\nclock advance 24.1\nkit page Menu\n"
             "expect active DailyGiftPage\nwait 1.5\ntap DailyGiftPage/PopUp/Claim\nwait 1.6\n");
    }
}

}  // namespace
