#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "tests/content/scenes/SceneFixture.h"
#include "app/scenario/ScenarioRunner.h"
#include "engine/core/Core.h"
#include "engine/device/Reachability.h"
#include "engine/device/Screen.h"
#include "engine/storage/Settings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/StaticVariables.h"
#include "game/promo/AdManager.h"
#include "game/promo_pages/GiftBoxPopUp.h"
#include "game/promo_pages/PreLFPage.h"
#include "game/promo_pages/WatchToUnlockPopUp.h"

using namespace gw;

namespace {

using Page = AdManager::PageType;

// The offers as a launch builds them in the kit canvas of "Startup", opened
// by the kit's level-end rules once a real level has been won or lost.
struct LevelEndOffersTest : test::SceneFixture {
    void SetUp() override {
        SceneFixture::SetUp();
        Reachability::setReachable(true);
        SceneManager::LoadScene("Startup");
        engine.frame();
        StaticVariables::_iSelectedLevel(1);
    }
    static AdManager& kit() { return *AdManager::instance; }
    static Ad_Configs& config() { return kit().M_Ad_Configs; }
    static WatchToUnlockPopUp& offer() { return *WatchToUnlockPopUp::instance; }
    static GiftBoxPopUp& gift() { return *GiftBoxPopUp::instance; }
    static bool active(const Ref<GameObject>& go) { return go && go->activeInHierarchy(); }
    static int logged(std::string_view text) {
        int n = 0;
        for (const auto& l : Log::captured()) n += l.text.find(text) != std::string::npos;
        return n;
    }
    // The level-complete or level-failed page of level 1, fully shown.
    void endLevelOne(bool won) {
        play(won ? std::string(test::kWinLevelOne) + "wait 3.5\n"
                 : "load \"Haunted School\"\nwait 4\ncheat damage-player 100\nwait 5.2\nexpect state LF\nwait 0.5\n");
        play("expect active Levelcompleteset\n");
    }
    // What a page of the game reports when its level-end page is up.
    void report(Page page) { kit().RunActions(page, 1); }
    int shownDisplay() const {
        int shown = -1;
        for (size_t i = 0; i < offer().AllUpgrades.size(); ++i)
            if (active(offer().AllUpgrades[i])) {
                EXPECT_EQ(shown, -1) << "two guns on show";
                shown = int(i);
            }
        return shown;
    }
    float noThanksAlpha() const {
        return offer().NoThanksBtn->transform().GetChild(0)->gameObject()->GetComponent<Text>()->color.a;
    }
    // A tap that must not reach its control; the line's failure is the point.
    bool tapReaches(const std::string& control) {
        ScenarioRunner runner(engine);
        return runner.run("tap " + control + "\n", "probe") == 0;
    }
};

TEST_F(LevelEndOffersTest, the_offer_shows_the_first_locked_gun_after_the_stored_cursor) {
    const struct {
        const char* name;
        std::optional<int> cursor;
        std::vector<int> unlockedByVideo, bought;
        int offered;
    } cases[] = {
        {"no cursor yet, the first gun already unlocked", std::nullopt, {4}, {}, 1},
        {"the cursor on the last gun wraps to the first", 4, {}, {}, 0},
        {"unlocked guns are passed over", 0, {8, 12}, {}, 3},
        {"a gun bought in the shop is not offered", std::nullopt, {}, {4, 8}, 2},
        {"a cursor past the list starts over", 77, {}, {}, 0},
        {"a negative cursor starts over", -9, {}, {}, 0},
    };
    ASSERT_EQ(offer().UnlockUpgradeIndexs, (std::vector<int>{4, 8, 12, 16, 19}));
    config().WatchToUnlockPopDesign = 1;
    config().WatchToUnlockPopList_LC = {1};
    endLevelOne(true);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (int gun : offer().UnlockUpgradeIndexs) Settings::SetInt(fmt::format("Dorovodor_{}", gun), 0);
        StaticVariables::_sUnlockedGuns("10000000000000000000");
        for (int gun : c.unlockedByVideo) Settings::SetInt(fmt::format("Dorovodor_{}", gun), 1);
        for (int gun : c.bought) StaticVariables::UnlockGun(gun);
        if (c.cursor) Settings::SetInt("CurrentUpgradeIndex", *c.cursor);
        else Settings::SetInt("CurrentUpgradeIndex", -1);
        report(Page::LCPage);
        ASSERT_TRUE(active(offer().gameObject()));
        EXPECT_TRUE(active(offer().WatchTounlockPop));
        EXPECT_FALSE(active(offer().CongratulationsPop));
        EXPECT_EQ(offer().SelectedUpgradeIndex, c.offered);
        EXPECT_EQ(Settings::GetInt("CurrentUpgradeIndex", -5), c.offered);
        EXPECT_EQ(shownDisplay(), c.offered);
        EXPECT_TRUE(active(kit().Upgrades_N_Camera));
        EXPECT_TRUE(active(GameObject::Find("Levelcompleteset")));  // the game's page waits underneath
        play("wait 1.1\ntap WatchTounlockPop/NoThanksBtn\nexpect inactive WatchToUnlockPopUp\n");
        EXPECT_FALSE(active(kit().Upgrades_N_Camera));
    }
}

TEST_F(LevelEndOffersTest, a_watched_video_gives_the_offered_gun_and_the_offer_is_never_made_again) {
    config().WatchToUnlockPopDesign = 1;
    config().WatchToUnlockPopList_LC = {1};
    Settings::SetInt("Dorovodor_4", 1);
    endLevelOne(true);
    Log::clearCaptured();
    report(Page::LCPage);
    ASSERT_EQ(offer().SelectedUpgradeIndex, 1);  // gun 8
    EXPECT_EQ(offer().NoThanksBtn->transform().localScale().x, 0);
    // The decline is there to read only after some four seconds.
    EXPECT_EQ(noThanksAlpha(), 0);
    play("wait 1.9\n");
    EXPECT_EQ(noThanksAlpha(), 0);
    EXPECT_EQ(offer().NoThanksBtn->transform().localScale().x, 1);
    play("wait 1.1\n");
    EXPECT_NEAR(noThanksAlpha(), 0.5f, 0.05f);
    play("wait 1.1\n");
    EXPECT_EQ(noThanksAlpha(), 1);
    // The game's own buttons are out of reach while the offer is up.
    EXPECT_FALSE(tapReaches("Btn_OnLCNext"));
    // The desktop grants the video at once; a phone's closed-early video is a scenario's.
    EXPECT_FALSE(StaticVariables::IsGunUnlocked(8));
    play("tap Btn_WatchToUnlockBtnClick\n");
    EXPECT_EQ(logged("Kit rewarded video asked for"), 1);
    EXPECT_EQ(Settings::GetInt("Dorovodor_8", 0), 1);
    EXPECT_TRUE(StaticVariables::IsGunUnlocked(8));
    EXPECT_EQ(Settings::GetInt("UpgradeSingleItemWatch", 0), 1);
    EXPECT_TRUE(active(offer().CongratulationsPop));
    EXPECT_FALSE(active(offer().WatchTounlockPop));
    EXPECT_EQ(shownDisplay(), 1);
    EXPECT_EQ(logged("-- watch to unlock success selectedgun=1"), 1);
    EXPECT_EQ(Settings::GetInt("CurrentUpgradeIndex", -5), 1);
    play("wait 0.6\ntap CongratulationsPop/Btn_ContinueBtnClick\nexpect inactive WatchToUnlockPopUp\n");
    EXPECT_FALSE(active(kit().Upgrades_N_Camera));
    // Back on the level page as it was; the next level end makes no offer.
    play("tap Btn_OnLCNext\nframes 5\nexpect scene \"0_Menu\"\n");
    StaticVariables::_iSelectedLevel(1);
    Log::clearCaptured();
    endLevelOne(true);
    report(Page::LCPage);
    EXPECT_EQ(logged("Kit opens WatchToUnlockPopUp"), 0);
    EXPECT_FALSE(active(offer().gameObject()));
}

TEST_F(LevelEndOffersTest, with_every_gun_unlocked_a_failed_level_makes_no_offer) {
    config().WatchToUnlockPopDesign = 1;
    config().WatchToUnlockPopList_LF = {1};
    for (int gun : {4, 8, 12}) Settings::SetInt(fmt::format("Dorovodor_{}", gun), 1);
    for (int gun : {16, 19}) StaticVariables::UnlockGun(gun);
    endLevelOne(false);
    Log::clearCaptured();
    report(Page::LFPage);
    EXPECT_EQ(logged("Kit opens WatchToUnlockPopUp"), 1);  // the rule asked; the page declined
    EXPECT_FALSE(active(offer().gameObject()));
    EXPECT_FALSE(active(kit().Upgrades_N_Camera));
    EXPECT_FALSE(Settings::HasKey("CurrentUpgradeIndex"));
    play("tap Btn_OnLCNext\n");  // the failed level's page is free to use
}

TEST_F(LevelEndOffersTest, the_gift_box_pays_its_one_amount_once_after_a_watched_video) {
    const struct {
        float coinsAddedPage;
        const char* claim;  // on the coins-added page, which pays in its turn
    } cases[] = {{0, nullptr}, {1, "wait 3.1\ntap CoinsAddedPopUp/PopUp/ClaimBtn\n"}};
    config().GiftBoxPopDesign = 1;
    config().GiftPopInLevels = {1};
    config().GiftBoxCoinsList = {100};
    kit().RewardToWatchAnotherVideo = 0;
    endLevelOne(true);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.coinsAddedPage);
        config().CoinsAddedPopDesign = c.coinsAddedPage;
        const int before = StaticVariables::_iTotalCoins();
        Log::clearCaptured();
        report(Page::LCPage);
        ASSERT_TRUE(active(gift().gameObject()));
        play("wait 1.4\n");
        EXPECT_EQ(gift().NoThanksBtn->transform().localScale().x, 0);  // the decline comes 1.5 s on
        EXPECT_FALSE(tapReaches("Btn_OnLCNext"));
        // The desktop grants the video at once; a late second answer pays nothing.
        play("tap GiftBoxPopUp/PopUp/ContinueBtn\n");
        kit().VideoWatchedSuccessfully(true);
        EXPECT_FALSE(active(gift().gameObject()));
        if (c.claim) {
            EXPECT_EQ(StaticVariables::_iTotalCoins(), before) << "paid before the coins-added page was claimed";
            play(c.claim);
        }
        EXPECT_EQ(StaticVariables::_iTotalCoins(), before + 100);
        EXPECT_EQ(logged("------ GiftBox Watched video successfully"), 1);
    }
    // Declined: closed, nothing paid, the level page usable again.
    const int before = StaticVariables::_iTotalCoins();
    report(Page::LCPage);
    play("wait 2\ntap GiftBoxPopUp/PopUp/NoThanksBtn\nexpect inactive GiftBoxPopUp\n");
    EXPECT_EQ(StaticVariables::_iTotalCoins(), before);
    EXPECT_TRUE(tapReaches("Btn_OnLCNext"));
}

TEST_F(LevelEndOffersTest, a_gift_box_with_no_amounts_stays_closed_and_says_why) {
    config().GiftBoxPopDesign = 1;
    config().GiftPopInLevels = {1};
    config().GiftBoxCoinsList.clear();
    endLevelOne(true);
    Log::clearCaptured();
    report(Page::LCPage);
    EXPECT_FALSE(active(gift().gameObject()));
    EXPECT_EQ(logged("The gift box stays closed: the gift coin list (GiftBoxCoinsList) is empty"), 1);
}

TEST_F(LevelEndOffersTest, the_crash_page_closes_on_its_watch_button_and_hands_over_on_close) {
    Log::clearCaptured();
    play("kit open PreLFPage\nexpect active PreLFPage\nexpect text PreLFPage/PopUp/Desc \"You Crashed\"\n"
         "expect active WatchToContinueBtn\nwait 1.1\ntap WatchToContinueBtn\nexpect inactive PreLFPage\n");
    EXPECT_EQ(logged("Kit rewarded video asked for"), 0);
    // Closed over the demo level, it hands over to the demo's level-failed page.
    play("load \"InGameSample\"\nwait 0.5\nexpect inactive LevelFailSample\nkit open PreLFPage\nframes 1\n");
    EXPECT_EQ(PreLFPage::instance->CloseBtn->transform().localScale().x, 0);
    play("wait 1.1\ntap PreLFPage/PopUp/CloseBtn\nexpect inactive PreLFPage\nexpect active LevelFailSample\n");
}

// Opened over the pause page (a scene binding may do it), a page still comes
// in whole on the real clock; the game stays stopped.
TEST_F(LevelEndOffersTest, a_page_opened_while_the_game_is_stopped_is_drawn_whole) {
    config().GiftBoxCoinsList = {100};
    play("load \"Haunted School\"\nwait 3\ntap Btn_Showpauseset\nexpect timescale 0\n");
    for (const char* page : {"GiftBoxPopUp", "WatchToUnlockPopUp", "PreLFPage"}) {
        SCOPED_TRACE(page);
        play(fmt::format("kit open {}\nframes 150\nexpect active {}\nexpect timescale 0\n", page, page));
        GameObject* root = GameObject::Find(page, true);
        EXPECT_EQ(root->transform().Find("PopUp")->localPosition().y, 0);
        for (Button* b : root->GetComponentsInChildren<Button>()) EXPECT_EQ(b->transform().localScale().x, 1) << b->gameObject()->name;
        root->SendMessage("Close");
        engine.frame();
    }
}

// Every picture and caption on screen and no caption over a button, on a
// wide and on a small phone window.
TEST_F(LevelEndOffersTest, every_page_fits_the_window_with_nothing_over_its_buttons) {
    config().GiftBoxCoinsList = {100};
    auto apart = [](glm::vec4 a, glm::vec4 b) { return a.x >= b.x + b.z || b.x >= a.x + a.z || a.y >= b.y + b.w || b.y >= a.y + a.w; };
    auto checkShown = [&](GameObject& root, glm::ivec2 size) {
        std::vector<glm::vec4> buttons;
        for (Button* b : root.GetComponentsInChildren<Button>()) buttons.push_back(b->GetComponent<RectTransform>()->worldRect());
        EXPECT_GE(buttons.size(), 1u);
        for (Graphic* g : root.GetComponentsInChildren<Graphic>()) {
            if (g->gameObject() == &root) continue;  // the veil over the whole screen
            const glm::vec4 r = g->GetComponent<RectTransform>()->worldRect();
            EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.x + r.z <= size.x + 0.5f && r.y + r.w <= size.y + 0.5f) << g->gameObject()->path();
            if (!dynamic_cast<Text*>(g) || g->GetComponentInParent<Button>()) continue;
            for (const glm::vec4& b : buttons) EXPECT_TRUE(apart(r, b)) << g->gameObject()->path();
        }
    };
    for (glm::ivec2 size : {glm::ivec2(1280, 720), glm::ivec2(800, 480)}) {
        Screen::setSize(size.x, size.y);
        for (const char* page : {"GiftBoxPopUp", "WatchToUnlockPopUp", "PreLFPage"}) {
            SCOPED_TRACE(fmt::format("{} at {}x{}", page, size.x, size.y));
            play(fmt::format("kit open {}\nwait 5\nexpect active {}\n", page, page));
            GameObject* root = GameObject::Find(page, true);
            checkShown(*root, size);
            // The congratulation too; it stays the page's face for the rest of the run.
            if (std::string_view(page) == "WatchToUnlockPopUp" && active(offer().WatchTounlockPop)) {
                play("tap Btn_WatchToUnlockBtnClick\n");
                kit().VideoWatchedSuccessfully(true);
                play("wait 1\nexpect active CongratulationsPop\n");
                checkShown(*root, size);
            }
            root->SendMessage("Close");
            engine.frame();
        }
    }
}

}  // namespace
