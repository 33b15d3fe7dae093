/*
 * Starts the promotion kit from its start-up scene and checks how it counts launches, opens the
 * menu, picks pages and ads, pays coins, opens links and shows toasts. `launch` hands out the kit,
 * and a test then either calls it directly or gives `play` a short script of waits, taps and
 * expectations. Results are read back from the settings, the captured log, the list of opened
 * addresses and the canvas. The log keeps growing, so tests that count entries clear it just
 * before the part they count.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "tests/content/scenes/SceneFixture.h"
#include "engine/core/Core.h"
#include "engine/device/Device.h"
#include "engine/device/Reachability.h"
#include "engine/device/Screen.h"
#include "engine/device/UrlOpener.h"
#include "engine/graphics/Texture.h"
#include "engine/storage/Settings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/GameManager.h"
#include "game/core/StaticVariables.h"
#include "game/player/Playercontrol.h"
#include "game/promo/AdManager.h"
#include "game/promo/CallbacksController.h"
#include "game/promo_pages/ToastHandler.h"

using namespace gw;

namespace {

// The promotion kit as a launch makes it: the start-up scene, then whatever
// the player (or a scenario) does, with the kit carried through every load.
struct PromotionKitTest : test::SceneFixture {
    // The opened addresses, the reachability and the sleep timeout are set through static calls
    // and would carry over from an earlier test. The timeout goes back to the system's so that the
    // launch test can see the kit change it.
    void SetUp() override {
        SceneFixture::SetUp();
        UrlOpener::clearOpened();
        Reachability::setReachable(true);
        Screen::sleepTimeout(Screen::SystemSetting);
    }
    void TearDown() override {
        // Put back here as well, since a failed assertion may end a test while it is offline.
        Reachability::setReachable(true);
        SceneFixture::TearDown();
    }
    // As the executable starts: "Startup" on the first frame.
    AdManager& launch() {
        // The scene is loaded during the next frame, so the kit exists only after it. The
        // reference stays usable across scene loads because the kit lives in the persistent scene.
        SceneManager::LoadScene("Startup");
        engine.frame();
        return *AdManager::instance;
    }
    // Counts the log entries that contain the text, not its occurrences: an entry holding it twice
    // adds 1.
    static int logged(std::string_view text) {
        int n = 0;
        for (const auto& l : Log::captured()) n += l.text.find(text) != std::string::npos;
        return n;
    }
    // The pages the kit opened, in order.
    static std::vector<std::string> pagesOpened() {
        // The prefix is 10 characters long, so the page name runs from there to the next space:
        // `Kit opens RatePage now` would give `RatePage`. With no space after it, the rest of the
        // entry is taken.
        std::vector<std::string> out;
        for (const auto& l : Log::captured())
            if (l.text.starts_with("Kit opens ")) out.push_back(l.text.substr(10, l.text.find(' ', 10) - 10));
        return out;
    }
    // The toast belongs to the kit, so this and the two readers below need a launch first.
    static ToastHandler& toast() { return *ToastHandler::Instance; }
    static float toastAlpha() { return toast().Fade->alpha; }
    static const std::string& toastText() { return toast().ToastTxt->text; }
};

TEST_F(PromotionKitTest, a_launch_counts_itself_and_opens_the_menu_once_three_seconds_on) {
    // 0 stands for a first launch with nothing stored, 9 for a later one.
    for (int earlier : {0, 9}) {
        SCOPED_TRACE(earlier);
        // Fresh settings for each pass, so the count stored by the first does not reach the
        // second.
        Settings::openInMemory();
        if (earlier) Settings::SetInt("SessionCount", earlier);
        Log::clearCaptured();
        // Each launch a new run, with a kit of its own.
        if (AdManager::instance) Object::Destroy(AdManager::instance->gameObject());
        // The frame lets the old kit go before the next launch makes its own.
        engine.frame();
        AdManager& kit = launch();
        // The kit keeps the number of earlier launches while the setting already includes this
        // one: with 9 stored, `SessionCount` is 9 and the setting becomes 10.
        EXPECT_EQ(kit.SessionCount, earlier);
        EXPECT_EQ(Settings::GetInt("SessionCount", -1), earlier + 1);
        EXPECT_EQ(kit.gameObject()->name, "AdManager");
        EXPECT_EQ(Screen::sleepTimeout(), Screen::NeverSleep);
        // The two waits bracket the three seconds: still the start-up scene at 2.9 s, the menu at
        // 3.1 s. The further 4 s would bring out a second load.
        play("expect active AdManager/Loading\nexpect active EventSystemObj\nwait 2.9\nexpect scene \"Startup\"\nwait 0.2\n"
             "expect scene \"0_Menu\"\nexpect inactive AdManager/Loading\nexpect inactive EventSystemObj\nwait 4\nexpect scene \"0_Menu\"\n");
        EXPECT_TRUE(kit.IsMenuLoaded);
        EXPECT_FALSE(kit.IsShowLaunchAppOpenAdFirstTime);
        // Asked again (as the common document may), the menu is not requested twice.
        kit.LoadFirstScene();
        // The direct call and the coroutine are two ways to the same request, so both are tried
        // before the log is counted.
        kit.StartCoroutine(kit.OpenMenuScene(0, true));
        play("wait 4\nexpect scene \"0_Menu\"\n");
        EXPECT_EQ(logged("------------- LoadScene call"), 1);
        EXPECT_EQ(logged("---- OnSceneLoaded buildIndex=1"), 1);
        EXPECT_EQ(AdManager::instance.get(), &kit);
        EXPECT_TRUE(kit.gameObject()->scene()->isPersistent());
    }
}

TEST_F(PromotionKitTest, the_loading_bar_climbs_a_thousandth_a_frame_and_stops_at_its_mark_between_30_and_70_percent) {
    AdManager& kit = launch();
    EXPECT_GE(kit.DummyLoadingvalue, 0.3f);
    EXPECT_LE(kit.DummyLoadingvalue, 0.7f);
    const float before = kit.DummyLoadingPercentage;
    // 10 frames at 0.001 each add 0.01.
    engine.runFrames(10);
    EXPECT_NEAR(kit.DummyLoadingPercentage - before, 0.01f, 1e-4f);
    // The highest mark, 0.7, takes 700 frames from zero, so 730 in all are enough whichever mark
    // was picked.
    engine.runFrames(720);
    EXPECT_GE(kit.DummyLoadingPercentage, kit.DummyLoadingvalue);
    // The last step may pass the mark by up to 0.001; the rest of the margin is for float
    // rounding.
    EXPECT_LT(kit.DummyLoadingPercentage, kit.DummyLoadingvalue + 0.0011f);
    // The percentage is a whole number, and a value a hair under 0.3 can come out as 29.
    EXPECT_GE(kit._tempLoading, 29);
    EXPECT_LE(kit._tempLoading, 70);
    EXPECT_EQ(kit.LoadingTxt->text, fmt::format("Loading {}%", kit._tempLoading));
    EXPECT_EQ(kit.FinalLoadingPercentage, 0);
}

// A --scene run loads its scene in the launch frame; a scenario's first load
// comes a frame later. Either way the menu never replaces it.
TEST_F(PromotionKitTest, a_scene_asked_for_by_name_stays_while_the_kit_starts_as_in_any_launch) {
    for (bool sameFrame : {true, false}) {
        SCOPED_TRACE(sameFrame);
        // Both passes must count as a first launch, or the `SessionCount` check below would read 2
        // in the second.
        Settings::openInMemory();
        StaticVariables::_iSelectedLevel(1);
        SceneManager::LoadScene("Startup");
        // Both loads are asked for in one frame. The kit must still come to exist, as the checks
        // below show, even though another scene follows at once.
        if (sameFrame) SceneManager::LoadScene("Haunted School");
        engine.frame();
        if (!sameFrame) play("load \"Haunted School\"\n");
        // 4 s goes past the point at which the menu would have opened.
        play("wait 4\nexpect scene \"Haunted School\"\nexpect inactive AdManager/Loading\nexpect state GamePlay\n");
        ASSERT_TRUE(AdManager::instance);
        EXPECT_TRUE(AdManager::instance->IsMenuLoaded);
        EXPECT_EQ(Settings::GetInt("SessionCount", 0), 1);
        // The kit survives scene loads, so it is removed by hand to give the next pass one of its
        // own.
        Object::Destroy(AdManager::instance->gameObject());
        engine.frame();
    }
}

TEST_F(PromotionKitTest, the_menu_document_lives_on_the_publishers_promotion_host_by_category) {
    // Launching comes first because the table below reads the running kit's `Setup`.
    EXPECT_EQ(launch().M_Ad_Configs.MenuAdUrl, "https://promo.vellumark.example/PromotionXmls/Action.xml");
    using P = AdManager::e_publisher;
    using C = AdManager::GameCategory;
    // The first row shares the host of the launch document but adds a folder for its publisher,
    // while the next two have a host each and no folder. The category gives the name of the file.
    const struct {
        P publisher;
        C category;
        const char* url;
    } cases[] = {{P::Quillmoor, C::Action, "https://promo.vellumark.example/PromotionXmls/Quillmoor/Action.xml"},
                 {P::Ostrafen, C::Match3, "https://promo.ostrafen.example/PromotionXmls/Match3.xml"},
                 {P::Brambleworks, C::Other, "https://promo.brambleworks.example/PromotionXmls/Other.xml"},
                 {P::Vellumark, C(8), ""},
                 {P(4), C::Action, ""}};
    for (const auto& c : cases) EXPECT_EQ(AdManager::MenuDocumentUrl(c.publisher, c.category, AdManager::instance->Setup), c.url) << c.url;
}

TEST_F(PromotionKitTest, the_launch_action_shows_its_ad_once_per_run_and_a_level_win_each_time) {
    AdManager& kit = launch();
    auto& actions = kit.M_Ad_Configs.M_Ad_ButtonAction;
    // Fatal, because the entries are reached by index next.
    ASSERT_GE(actions.size(), 9u);
    // The reset switches on the level ends; the launch entry as a remote document would.
    actions[0].IsActive = actions[4].IsActive = actions[5].IsActive = true;
    Log::clearCaptured();
    // Three requests but one step in the log: the launch action is spent for the run after its
    // first.
    for (int i = 0; i < 3; ++i) kit.RunActions(AdManager::Actiontype::Launch_Ad, 0);
    EXPECT_EQ(logged("Kit interstitial step"), 1);
    kit.RunActions(AdManager::Actiontype::Lvl_Win, 3);
    kit.RunActions(AdManager::Actiontype::Lvl_Win, 3);
    // This action was not switched on above, so the steps stay at 1 + 2 = 3, yet `CurrentLevel`
    // still takes the level it was given.
    kit.RunActions(AdManager::Actiontype::Menu_Play, 1);
    EXPECT_EQ(logged("Kit action Lvl_Win at level 3"), 2);
    EXPECT_EQ(logged("Kit interstitial step"), 3);
    EXPECT_EQ(kit.CurrentLevel, 1);
}

TEST_F(PromotionKitTest, the_level_end_page_rules_open_the_rate_share_gift_and_watch_to_unlock_pages) {
    using Page = AdManager::PageType;
    // Each row is one end of a level and `opens` lists the pages expected, in order. The rows also
    // fix what wins: the rate page comes before the gift, a gift leaves no room for the watch
    // offer, and an item already watched for closes that offer. The last row fails on level 2, a
    // rating level, and shows that a failure does not ask for a rating.
    const struct {
        const char* name;
        Page page;
        int level;
        bool online, rated;
        std::vector<int> gift, watchLC, watchLF;
        int watchedItem;
        std::vector<std::string> opens;
    } cases[] = {
        {"a rating level", Page::LCPage, 2, true, false, {}, {}, {}, 0, {"RatePage"}},
        {"once rated", Page::LCPage, 2, true, true, {}, {}, {}, 0, {}},
        {"the share level", Page::LCPage, 500, true, false, {}, {}, {}, 0, {"SharePage"}},
        {"offline", Page::LCPage, 2, false, false, {2}, {2}, {}, 0, {}},
        {"rating and gift", Page::LCPage, 5, true, false, {5}, {}, {}, 0, {"RatePage", "GiftBoxPopUp"}},
        {"gift and watch", Page::LCPage, 3, true, false, {3}, {3}, {}, 0, {"GiftBoxPopUp"}},
        {"watch after a win", Page::LCPage, 3, true, false, {}, {3}, {}, 0, {"WatchToUnlockPopUp"}},
        {"watch offer used", Page::LCPage, 3, true, false, {}, {3}, {}, 1, {}},
        {"watch after a failure", Page::LFPage, 4, true, false, {}, {}, {4}, 0, {"WatchToUnlockPopUp"}},
        {"a failure offline", Page::LFPage, 4, false, false, {}, {}, {4}, 0, {}},
        {"a failure elsewhere", Page::LFPage, 2, true, false, {}, {3}, {4}, 0, {}},
    };
    // One kit serves all rows, so each row sets its lists, settings and reachability again before
    // it runs.
    AdManager& kit = launch();
    Ad_Configs& record = kit.M_Ad_Configs;
    // What the reset leaves (the rate and share levels), with both offers designed in.
    record.RatingPopInLevels = {2, 5};
    record.SharingPopInLevels = {500};
    record.GiftBoxPopDesign = record.WatchToUnlockPopDesign = 1;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        record.GiftPopInLevels = c.gift;
        record.WatchToUnlockPopList_LC = c.watchLC;
        record.WatchToUnlockPopList_LF = c.watchLF;
        Settings::SetString("IsRated", c.rated ? "true" : "false");
        Settings::SetInt("UpgradeSingleItemWatch", c.watchedItem);
        Reachability::setReachable(c.online);
        Log::clearCaptured();
        kit.RunActions(c.page, c.level);
        EXPECT_EQ(pagesOpened(), c.opens);
        // The level is recorded even when no page opens.
        EXPECT_EQ(kit.CurrentLevel, c.level);
    }
    // Without the offers designed in, only the rate page is left.
    record.GiftBoxPopDesign = record.WatchToUnlockPopDesign = 0;
    // Level 5 is now in the rating, gift and watch lists at once, so only the design switches can
    // hold the other two pages back.
    record.GiftPopInLevels = record.WatchToUnlockPopList_LC = {5};
    Settings::SetString("IsRated", "false");
    Reachability::setReachable(true);
    Log::clearCaptured();
    kit.RunActions(Page::LCPage, 5);
    EXPECT_EQ(pagesOpened(), std::vector<std::string>{"RatePage"});
}

TEST_F(PromotionKitTest, the_menu_promotion_opens_once_a_run_and_the_level_and_upgrade_pages_are_counted) {
    // Launched offline: the documents' failure then lands at launch, not
    // whenever the resolver answers (a slow machine hears it during the wait
    // below, and the kit hides the banner again).
    Reachability::setReachable(false);
    AdManager& kit = launch();
    Reachability::setReachable(true);
    Log::clearCaptured();
    kit.RunActions(AdManager::PageType::Menu, 1);  // no picture downloaded yet
    EXPECT_FALSE(kit.IsForceHideBannerAd);
    // The promotion needs both the switch and a picture; the call above had neither.
    kit.M_Ad_Configs.IsMenuAdOn = 1;
    kit.MenuAdTexture = Texture::create("menu ad", 4, 4);
    kit.RunActions(AdManager::PageType::Menu, 1);
    EXPECT_TRUE(kit.IsMenuAdShown);
    // The banner is held back from the moment the promotion is due, and the hold is lifted again
    // once its page is up.
    EXPECT_TRUE(kit.IsForceHideBannerAd);
    kit.RunActions(AdManager::PageType::Menu, 1);
    play("expect inactive MenuAdPage\nwait 1.1\nexpect active MenuAdPage\n");  // once, after menuAdDelay
    EXPECT_FALSE(kit.IsForceHideBannerAd);
    EXPECT_EQ(logged("OfflineEarningsLastTime: now"), 2);  // the daily-gift and offline rule ran
    // The counters start at 1, so the first visit makes 2 and the second 3. The single visit to
    // the upgrade page below likewise leaves 2.
    for (int visit : {2, 3}) {
        kit.RunActions(AdManager::PageType::LvlSelection, 1);
        EXPECT_EQ(kit.PageNavigateCount, visit);
    }
    kit.RunActions(AdManager::PageType::Upgrade, 1);
    EXPECT_EQ(Settings::GetInt("LevelsPageNavigationCount", 0), 3);
    EXPECT_EQ(Settings::GetInt("UpgradePageNavigationCount", 0), 2);
    // The banner switch of the page reported.
    kit.M_Ad_Configs.M_Ad_BannerAtPage[size_t(AdManager::PageType::Pause)].IsActive = true;
    // The switches are looked up by page type: the pause entry was just turned on, and moving to
    // the loading page, which was not, takes the banner away.
    kit.RunActions(AdManager::PageType::Pause, 1);
    EXPECT_TRUE(kit.IsShowBannerAd);
    kit.RunActions(AdManager::PageType::Loading, 1);
    EXPECT_FALSE(kit.IsShowBannerAd);
}

TEST_F(PromotionKitTest, the_rotations_start_at_their_first_entry_and_advance_only_where_the_priority_allows) {
    AdManager& kit = launch();
    EXPECT_EQ(kit.AdIndexAtRAdsList, 0);
    EXPECT_EQ(kit.AdIndexAtVideoRAdsList, 0);
    EXPECT_EQ(kit.AdIndexAtBannerAdsList, 0);
    EXPECT_TRUE(kit.IsForceHideBannerAd);
    // Starting one full delay in the past lets the first ad through at once: with a delay of 30,
    // say, time 0 is already 30 after the last one.
    EXPECT_EQ(kit.M_Ad_Configs.LastAdShownTime, -float(kit.M_Ad_Configs.AdDelay));
    kit.setNextInterstitialAdIndex();  // priority 1: back to the first
    EXPECT_EQ(kit.AdIndexAtRAdsList, 0);
    // A priority of 0 lets a rotation advance. There is one entry for each of the three rotations,
    // and the banner's is the third.
    kit.M_Ad_Configs.AdPriorityList = {0, 0, 0};
    kit.M_Ad_Configs.RotationVideoAdsList = {1, 2, 3};
    // Three videos go 1, 2 and back to 0. The two-entry lists go 1, 0, 1 over the same rounds,
    // hence the 1 expected after the loop.
    for (int want : {1, 2, 0}) {
        kit.setNextInterstitialAdIndex();
        kit.setNextVideoAdIndex();
        kit.SetBannerAdIndex();
        EXPECT_EQ(kit.AdIndexAtVideoRAdsList, want);
    }
    EXPECT_EQ(kit.AdIndexAtRAdsList, 1);  // two entries wrap sooner
    EXPECT_EQ(kit.AdIndexAtBannerAdsList, 1);
    kit.M_Ad_Configs.AdPriorityList = {0, 0};  // too short for the banner's entry: it restarts
    kit.SetBannerAdIndex();
    EXPECT_EQ(kit.AdIndexAtBannerAdsList, 0);
}

TEST_F(PromotionKitTest, one_video_callback_waits_at_a_time_and_one_may_ask_for_the_next_video) {
    // A phone whose ad SDK has not started yet: the requests wait and the
    // network's answers are played by hand.
    Device::setKind(DeviceKind::Phone);
    AdManager& kit = launch();
    std::vector<std::string> calls;
    // The next request takes this one's place before an answer arrives, so its callback must not
    // run and `replaced` must not turn up in `calls`.
    kit.ShowRewardVideoWithCallback([&](bool r) { calls.push_back(fmt::format("replaced {}", r)); });
    kit.ShowRewardVideoWithCallback([&](bool r) {
        calls.push_back(fmt::format("first {}", r));
        // Asks for another video from inside the callback. The kit has to empty its waiting place
        // before it calls back, since emptying it afterwards would drop this new request.
        kit.ShowRewardVideoWithCallback([&](bool again) { calls.push_back(fmt::format("second {}", again)); });
    });
    // The first answer runs the first callback, which queues the second; the next answer, a
    // refusal, goes to that one as false.
    kit.VideoWatchedSuccessfully(true);
    kit.VideoWatchedSuccessfully(false);
    kit.VideoWatchedSuccessfully(true);  // nothing left waiting
    EXPECT_EQ(calls, (std::vector<std::string>{"first true", "second false"}));
}

TEST_F(PromotionKitTest, the_double_reward_pays_once_per_watched_video_and_says_so) {
    launch();
    StaticVariables::_iSelectedLevel(1);
    Log::clearCaptured();
    play(std::string(test::kWinLevelOne) + "wait 3.5\nexpect active Btn_DoubleRew\n");
    EXPECT_EQ(logged("Kit action Lvl_Win at level 1"), 1);
    const int won = StaticVariables::_iTotalCoins();
    ASSERT_GT(won, 0);  // the first win pays the reward shown
    // The desktop grants a video at once; a phone's closed-early video is a scenario's.
    play("tap Btn_DoubleRew\nframes 1\n");
    EXPECT_EQ(StaticVariables::_iTotalCoins(), 2 * won);
    play(fmt::format("expect text Totalcoinstext \"{}\"\nexpect text ToastTxt \"Coins Added Successfully!\"\n", 2 * won));
    play("tap Btn_DoubleRew\nframes 1\n");
    // Each video pays the reward of the level again and does not double the total: a win of 100
    // goes to 200 and then 300, not 400.
    EXPECT_EQ(StaticVariables::_iTotalCoins(), 3 * won);
    EXPECT_EQ(logged("_LC_2X_Finish"), 2);
}

TEST_F(PromotionKitTest, a_watched_video_skips_the_failed_level_to_the_menu_and_one_continues_after_a_death) {
    launch();
    StaticVariables::_iSelectedLevel(1);
    Log::clearCaptured();
    // The first death offers a revive, and the watched video brings the player back at half of the
    // 100 health taken here.
    play("load \"Haunted School\"\nwait 4\ncheat damage-player 100\nexpect state Revive\n"
         "tap Btn_Watchvideobuttonclicked\nframes 1\n");
    play("expect state GamePlay\nexpect inactive Resumepageset\n");
    EXPECT_EQ(Playercontrol::Obj->Health, 50);
    // Deaths two and three: the cheat uses the last revive, so the third goes straight to the
    // failure page, where the level can be skipped.
    play("cheat damage-player 100\ncheat revive\ncheat damage-player 100\n"
         "expect state LF\nwait 1\nexpect active Btn_SkipLevel\ntap Btn_SkipLevel\nframes 1\n");
    EXPECT_EQ(logged("Kit action Lvl_Fail at level 1"), 1);
    play("frames 3\nexpect scene \"0_Menu\"\nexpect text ToastTxt \"Level Skipped!!\"\n");
    // Skipping unlocks the next level and selects it, but pays nothing.
    EXPECT_EQ(StaticVariables::_iUnlockedlevels(), 2);
    EXPECT_EQ(StaticVariables::_iSelectedLevel(), 2);
    EXPECT_EQ(StaticVariables::_iTotalCoins(), 0);
}

TEST_F(PromotionKitTest, coins_the_kit_announces_are_credited_once_each) {
    AdManager& kit = launch();
    StaticVariables::_iTotalCoins(10);
    CallbacksController& callbacks = *CallbacksController::instance;
    callbacks.AddCoins(100);
    // The same credit with its reason and reward type spelled out; it must add its 50 just once as
    // well.
    callbacks.AddCoins(50, int(AdManager::RewardDescType::WatchVideo), int(AdManager::RewardType::Coins));
    callbacks.AddCoins(-30);  // never takes coins away
    // 10 + 100 + 50 = 160, with the -30 left out.
    EXPECT_EQ(StaticVariables::_iTotalCoins(), 160);
    // A follow pays its coins after its wait, once; one without coins only remembers the follow.
    kit.FBLike(0);
    // The address is opened and the follow remembered at once, but the 200 coins come after about
    // 2 s: still 160 at 1.9 s, then 360 at 2.1 s.
    kit.YoutubeSubscribe(200);
    EXPECT_EQ(Settings::GetString("FacebookUsed", ""), "true");
    EXPECT_EQ(Settings::GetString("YoutubeUsed", ""), "true");
    EXPECT_EQ(Settings::GetString("TwitterUsed", "false"), "false");
    play("wait 1.9\n");
    EXPECT_EQ(StaticVariables::_iTotalCoins(), 160);
    play("wait 0.2\n");
    EXPECT_EQ(StaticVariables::_iTotalCoins(), 360);
    // Long enough for a repeated payment to show.
    play("wait 5\n");
    EXPECT_EQ(StaticVariables::_iTotalCoins(), 360);
    EXPECT_EQ(UrlOpener::opened(),
              (std::vector<std::string>{kit.Setup.FacebookUrl, kit.Setup.YoutubeUrl}));
}

// The menu's own links are in tests/scenarios/menu_links_open_in_the_browser.scn.
TEST_F(PromotionKitTest, the_store_link_opens_its_web_page_and_a_foreign_address_is_refused) {
    AdManager& kit = launch();
    kit.OpenStorePage();
    EXPECT_EQ(UrlOpener::opened(), std::vector<std::string>{"https://play.google.com/store/apps/details?id=com.vellumark.gravewake"});
    // A link from a remote document is held to the same rule; the follow is still remembered.
    Log::clearCaptured();
    kit.Setup.InstagramUrl = "file:///home/player/.ssh/id_rsa";
    kit.InstagramFollow(0);
    // The one address is the store page opened above, so the refused link added nothing to the
    // list.
    EXPECT_EQ(UrlOpener::opened().size(), 1u);
    EXPECT_EQ(logged("only http, https and market links are opened"), 1);
    EXPECT_EQ(Settings::GetString("InstagramUsed", ""), "true");
}

TEST_F(PromotionKitTest, a_toast_fades_in_and_out_over_every_scene_and_a_second_one_starts_afresh) {
    launch();
    // With level 1 alone unlocked, tapping level 3 brings up the locked message.
    StaticVariables::_iUnlockedlevels(1);
    play("wait 3.5\nexpect scene \"0_Menu\"\nwait 0.5\ntap Btn_Play\nwait 0.7\ntap Btn_Level_3\nframes 1\n");
    EXPECT_EQ(toastText(), "Locked Level");
    // One frame into the fade the toast is still faint; 0.3 s later it is fully shown.
    EXPECT_LT(toastAlpha(), 0.3f);
    play("wait 0.3\n");
    EXPECT_EQ(toastAlpha(), 1);
    // Called while the first toast is at full strength. The text must change and the fade begin
    // again from low, not carry on from 1.
    AdManager::ShowToast("You have insufficient coins");
    engine.frame();
    EXPECT_EQ(toastText(), "You have insufficient coins");
    EXPECT_LT(toastAlpha(), 0.3f);
    // Still full after 2 s and gone after 3, both counted from the second toast.
    play("wait 2\n");
    EXPECT_EQ(toastAlpha(), 1);
    play("wait 1\n");
    EXPECT_EQ(toastAlpha(), 0);
    // Over the menu's own canvases; only the ads' layers come later.
    const std::vector<Canvas*> canvases = Canvas::rootCanvasesInOrder();
    const auto kit = std::find_if(canvases.begin(), canvases.end(),
                                  [&](Canvas* c) { return c->gameObject() == toast().gameObject()->parent(); });
    // Fatal, because the loop below starts one past this position and must not step beyond the
    // end.
    ASSERT_NE(kit, canvases.end());
    for (auto c = kit + 1; c != canvases.end(); ++c)
        EXPECT_TRUE((*c)->gameObject()->name == "AdWaitCanvas" || (*c)->gameObject()->name == "HouseAdCanvas")
            << (*c)->gameObject()->name << " is drawn over the toast";
}

TEST_F(PromotionKitTest, a_toast_sits_clear_of_every_control_of_a_level) {
    launch();
    StaticVariables::_iSelectedLevel(3);
    play("load \"Haunted Train Station\"\nwait 1\nexpect state GamePlay\n");
    AdManager::ShowToast("Coins Added Successfully!");
    play("wait 0.5\n");
    // The rectangle holds x, y, width and height, with y growing upwards, so the check on `t.y`
    // keeps the toast's lower edge in the bottom half of the screen.
    const glm::vec4 t = toast().gameObject()->GetComponent<RectTransform>()->worldRect();
    EXPECT_NEAR(t.x + t.z / 2, Screen::width() / 2.f, 1);
    EXPECT_LT(t.y, Screen::height() / 2.f);
    int controls = 0;
    for (Button* b : Object::FindObjectsOfType<Button>()) {
        const glm::vec4 r = b->gameObject()->GetComponent<RectTransform>()->worldRect();
        ++controls;
        // Two rectangles are apart when one lies wholly past the other on either axis; sharing an
        // edge still counts as apart.
        const bool apart = r.x >= t.x + t.z || t.x >= r.x + r.z || r.y >= t.y + t.w || t.y >= r.y + r.w;
        EXPECT_TRUE(apart) << b->gameObject()->name;
    }
    // Without enough buttons found, the loop above would pass without having compared much.
    EXPECT_GT(controls, 5);
}

}  // namespace
