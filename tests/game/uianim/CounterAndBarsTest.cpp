/*
 * Checks three displays that follow a value: a coin counter that follows the stored total, a bar
 * that parses its fill from a label, and a loading bar that fills with time. The tests change the
 * source, run one or more frames and compare what is shown. Error reports are counted in the
 * captured log, because a component that polls would otherwise repeat its complaint on every
 * frame.
 */
#include "game/core/StaticVariables.h"
#include "game/uianim/FillBarController.h"
#include "game/uianim/ImageFillControllernew.h"
#include "game/uianim/UpdateCoinCount.h"
#include "tests/game/uianim/UIAnimFixture.h"

using namespace gw;

namespace {

struct CounterAndBarsTest : test::UIAnimFixture {};

TEST_F(CounterAndBarsTest, the_coin_counter_shows_a_new_total_the_frame_after_it_is_stored) {
    StaticVariables::_iTotalCoins(0);
    Image* panel = widget("CoinPanel");
    Text* label = panel->gameObject()->AddComponent<Text>();
    panel->gameObject()->AddComponent<UpdateCoinCount>()->_CoinText = label;
    panel->gameObject()->SetActive(true);
    engine.frame();
    EXPECT_EQ(label->text, "0");  // a zero total is shown too, not taken for "unchanged"
    // Goes up, down by one, and back to 0, so a counter that reacted only to increases or treated
    // 0 as unset would fail.
    for (int total : {750, 749, 1050, 0, 123456}) {
        StaticVariables::_iTotalCoins(total);
        engine.frame();
        EXPECT_EQ(label->text, std::to_string(total));
    }
}

TEST_F(CounterAndBarsTest, a_counter_without_its_text_says_so_once_and_shows_the_total_once_it_has_one) {
    StaticVariables::_iTotalCoins(300);
    Image* panel = widget("CoinPanel");
    auto* counter = panel->gameObject()->AddComponent<UpdateCoinCount>();
    panel->gameObject()->SetActive(true);
    // Covers several frames, enough for a repeated report to show up in the count below.
    engine.runFor(0.1);
    int errors = 0;
    for (const auto& line : Log::captured()) errors += line.level == LogLevel::Error && line.text.find("CoinPanel") != std::string::npos;
    EXPECT_EQ(errors, 1);
    counter->_CoinText = panel->gameObject()->AddComponent<Text>();
    engine.frame();
    EXPECT_EQ(counter->_CoinText->text, "300");
}

// The number is divided by 100 and held between 0 and 1: "12.5 %" gives 0.125, "150%" gives 1 and
// "-5%" gives 0. The percent sign may be left out, so "40" gives 0.4.
TEST_F(CounterAndBarsTest, the_fill_bar_follows_its_percentage_label_and_keeps_its_fill_on_text_that_is_no_number) {
    Image* bar = widget("StatBar");
    bar->gameObject()->SetActive(true);
    Image* labelObj = widget("StatLabel", {640, 200});
    Text* label = labelObj->gameObject()->AddComponent<Text>();
    labelObj->gameObject()->SetActive(true);
    auto* fill = bar->gameObject()->AddComponent<FillBarController>();
    fill->fillImage = bar;
    fill->fillAmountText = label;

    struct Case {
        const char* text;
        float fill;
    } cases[] = {{"75%", 0.75f}, {"0%", 0}, {"100%", 1}, {"12.5 %", 0.125f}, {"150%", 1}, {"-5%", 0}, {"40", 0.4f}};
    for (const Case& c : cases) {
        label->text = c.text;
        engine.frame();
        EXPECT_FLOAT_EQ(bar->fillAmount(), c.fill) << c.text;
    }
    // Gives the bar a known fill that the unreadable texts below must leave alone.
    label->text = "75%";
    engine.frame();
    // "75%x" would give the same 0.75 if its tail were ignored, so there it is the error count
    // that proves the text was refused.
    for (const char* bad : {"abc", "", "%", "75%x", "nan", "7 5x"}) {
        // Cleared for each text, which makes the count show that a new bad text is reported again,
        // though an unchanged one is not.
        Log::clearCaptured();
        label->text = bad;
        engine.runFor(0.1);
        EXPECT_FLOAT_EQ(bar->fillAmount(), 0.75f) << '"' << bad << '"';
        int errors = 0;
        for (const auto& line : Log::captured()) errors += line.level == LogLevel::Error && line.text.find("not a number") != std::string::npos;
        EXPECT_EQ(errors, 1) << '"' << bad << "\" is reported once, not every frame";
    }
}

TEST_F(CounterAndBarsTest, the_loading_bar_fills_on_the_game_clock_even_from_a_pause_then_hides_itself) {
    Image* bar = widget("LoadingBar");
    auto* loading = bar->gameObject()->AddComponent<ImageFillControllernew>();
    loading->fillImage = bar;
    // With 2 s to fill, one second gives about 0.5, and the 1.1 s after the scene change carries
    // it past the end.
    loading->fillingTime = 2;
    Time::timeScale(0);  // left paused by the level before
    bar->gameObject()->SetActive(true);
    EXPECT_EQ(bar->fillAmount(), 0);
    engine.frame();
    // Showing the bar has set the clock running again; at a time scale of 0 it would never fill.
    EXPECT_EQ(Time::timeScale(), 1);
    engine.runFor(1);
    EXPECT_NEAR(bar->fillAmount(), 0.5f, 0.05f);
    // The level it covers loads underneath it.
    if (!SceneManager::IsRegistered("UIAnimTest_Level")) SceneManager::Register("UIAnimTest_Level", 950, [](Scene&) {});
    // Tests false once its object is destroyed, so it can tell whether the bar outlived the scene
    // change before the raw pointer is used again.
    const Ref<Image> kept(bar);
    SceneManager::LoadScene("UIAnimTest_Level");
    engine.frame();
    ASSERT_TRUE(kept);
    EXPECT_TRUE(bar->gameObject()->activeSelf());
    engine.runFor(1.1);
    EXPECT_EQ(bar->fillAmount(), 1);
    EXPECT_FALSE(Log::capturedContains("DontDestroyOnLoad"));
    EXPECT_FALSE(loading->isFilling);
    EXPECT_FALSE(bar->gameObject()->activeSelf());
    EXPECT_TRUE(Log::capturedContains("SHOW OPEN"));
    // Shown again for the next load, it starts over from empty.
    bar->gameObject()->SetActive(true);
    engine.frame();
    EXPECT_LT(bar->fillAmount(), 0.05f);
}

}  // namespace
