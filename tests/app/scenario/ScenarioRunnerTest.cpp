/*
 * Checks the scenario language from the outside: a script goes in as text, and an exit code and
 * the text written to stderr come out. The fixture owns an engine and a runner, and registers a
 * small scene that pauses itself, so that scripts have something to wait for and inspect. An exit
 * code of 0 means the script passed, 1 that an expectation failed and 2 that a line was malformed
 * or could not be carried out. The clock offset and reachability are static state outside the
 * engine, so tests that change them put them back.
 */
#include <gtest/gtest.h>

#include "app/scenario/ScenarioRunner.h"
#include "engine/core/Core.h"
#include "engine/device/DeviceClock.h"
#include "engine/device/Reachability.h"
#include "engine/storage/Settings.h"

using namespace gw;

namespace {

// Pauses the game a second after it starts, as a pause page would.
class Pauser : public Behaviour {
    GW_COMPONENT(Pauser, Behaviour)
public:
    // The delay leaves the script time to see Pauseset inactive before the pause happens.
    void Start() override { Invoke("PauseNow", 1.0f); }
    void PauseNow() {
        Time::timeScale(0);
        Log::info("Paused by the test scene");
        // Pauseset is inactive at this point, so the search is told to include inactive objects.
        GameObject::Find("Pauseset", true)->SetActive(true);
    }
    // Invoke finds PauseNow through this name, so the string here and the one in Start must match.
    static void Operations(OperationList<Pauser>& ops) { ops("PauseNow", &Pauser::PauseNow); }
};

struct RunnerTest : testing::Test {
    void SetUp() override {
        // The scene is only described here; it is built when a script loads it. Scripts without a
        // load line run in the scene named "Untitled" instead, which one of the failure cases
        // relies on.
        SceneManager::Register("RunnerTest", 200, [](Scene&) {
            GameObject::Create("Game")->AddComponent<Pauser>();
            GameObject::Create("Pauseset")->SetActive(false);
        });
    }
    // Runs script text directly; "test.scn" is just the label that messages carry before the line
    // number. Stderr is kept in err, so a test can search it and also print it when an assertion
    // fails.
    int run(const std::string& script) {
        testing::internal::CaptureStderr();
        const int rc = runner.run(script, "test.scn");
        err = testing::internal::GetCapturedStderr();
        return rc;
    }
    // The runner is built with a reference to the engine, so the engine has to be declared first:
    // it is then constructed before the runner and destroyed after it.
    Engine engine;
    ScenarioRunner runner{engine};
    std::string err;
};

TEST_F(RunnerTest, a_whole_flow_passes) {
    // The pause comes one second after Start, so waiting 1.2 seconds passes it with 0.2 to spare.
    // Clearing the log makes the nolog line meaningful, since "Paused" had already been written.
    // The second wait would never end if it were counted in game time, because the time scale is 0
    // by then.
    const int rc = run(R"(# comment line
load "RunnerTest"
expect scene "RunnerTest"
expect inactive Pauseset
wait 1.2
expect active Pauseset
expect timescale 0
expect log "Paused by the test scene"
log clear
expect nolog "Paused"
wait 1         # real time still passes while paused
pref set SelectedLevel 7
pref expect SelectedLevel 7
pref set Name "Grave \"wake\""
pref expect Name "Grave \"wake\""
pref expect Missing absent
network off
clock advance 25
)");
    EXPECT_EQ(rc, 0) << err;
    EXPECT_EQ(Reachability::internetReachability(), NetworkReachability::NotReachable);
    EXPECT_EQ(DeviceClock::offset(), std::chrono::hours(25));
    // Reachability and the clock offset would otherwise carry over into later tests in the same
    // process.
    Reachability::setReachable(true);
    DeviceClock::setOffset(std::chrono::seconds(0));
}

// One script with the exit code it must give and a piece of text that must appear in stderr.
struct Case {
    const char* script;
    int exitCode;
    const char* message;
};

TEST_F(RunnerTest, failures_and_bad_lines_name_file_and_line) {
    const Case cases[] = {
        {"frames 1\npref set TotalCoins 5\npref expect TotalCoins 6\n", 1, "test.scn:3: expected TotalCoins 6, got 5"},
        {"pref expect Coins absent\npref set Coins \"x\"\npref expect Coins absent", 1, "test.scn:3: expected Coins absent, got \"x\""},
        {"expect active Nobody", 1, "test.scn:1: expected active Nobody, got no such object"},
        {"expect scene \"Elsewhere\"", 1, "test.scn:1: expected scene \"Elsewhere\", got \"Untitled\""},
        {"expect timescale 0.5", 1, "test.scn:1: expected timescale 0.5, got 1"},
        {"expect log \"never written\"", 1, "test.scn:1: expected log \"never written\", got no such line"},
        {"frames 1\n\nteleport Player", 2, "test.scn:3: unknown command 'teleport Player'"},
        {"frames", 2, "test.scn:1: wrong number of arguments for 'frames'"},
        {"wait soon", 2, "test.scn:1: wait takes seconds"},
        {"pref set Coins 12abc", 2, "test.scn:1: pref set takes a whole number or a quoted text"},
        {"load \"Unclosed", 2, "test.scn:1: unterminated quoted text"},
        {"load \"Atlantis\"", 2, "test.scn:1: no scene named \"Atlantis\""},
        {"network maybe", 2, "test.scn:1: network takes on or off"},
        {"drag 300 sideways", 2, "test.scn:1: drag takes DX DY in pixels"},
        {"drag 300 0 0", 2, "test.scn:1: drag takes DX DY in pixels and optionally a number of frames"},
        {"expect heading 90", 1, "test.scn:1: expected a player with a heading, got none"},
        // Numbers are finite and bounded, and a malformed line is bad usage (2), never a failed expectation (1).
        {"wait nan", 2, "test.scn:1: wait takes seconds within 0..3600"},
        {"wait inf", 2, "test.scn:1: wait takes seconds"},
        {"wait -1", 2, "test.scn:1: wait takes seconds"},
        {"wait 3600.5", 2, "test.scn:1: wait takes seconds within 0..3600"},
        {"frames 216001", 2, "test.scn:1: frames takes a count within 0..216000"},
        {"frames 1e3", 2, "test.scn:1: frames takes a count"},
        {"clock advance 1e9", 2, "test.scn:1: clock advance takes hours within -87672..87672"},
        {"clock advance -nan", 2, "test.scn:1: clock advance takes hours"},
        {"expect timescale inf", 2, "test.scn:1: expect timescale takes a number"},
        {"aim point 1 nan 2", 2, "test.scn:1: aim takes 'zombie [head|body]'"},
        {"aim point 1 2", 2, "test.scn:1: aim takes"},
        {"aim ground far", 2, "test.scn:1: aim takes"},
        {"aim ground 1e6", 2, "test.scn:1: aim takes"},
        {"aim zombie knee", 2, "test.scn:1: aim takes"},
        {"aim \"zombie\"", 2, "test.scn:1: aim takes"},
        {"touch up 1 5", 2, "test.scn:1: touch up takes a finger id and optionally x y"},
        {"touch down 1 inf 5", 2, "test.scn:1: touch down and touch move take a finger id and x y"},
        {"drag 10 0 300000", 2, "test.scn:1: drag takes DX DY"},
        {"expect heading 90 nan", 2, "test.scn:1: expect heading takes degrees"},
        {"expect kills many", 2, "test.scn:1: expect kills takes a whole number"},
        {"expect state Paused", 2, "test.scn:1: unknown game state 'Paused'"},
        {"cheat damage-player -5", 2, "test.scn:1: cheat damage-player takes a whole number"},
        {"cheat kill-zombies feet", 2, "test.scn:1: cheat kill-zombies takes nothing or 'head'"},
        {"key tap Hyper", 2, "test.scn:1: unknown key 'Hyper'"},
        {"ad fill nan", 2, "test.scn:1: ad fill takes a number within 0..1"},
        {"ad show video house-rewarded", 2, "test.scn:1: ad show takes interstitial"},
        {"consent maybe", 2, "test.scn:1: consent takes accept or decline"},
        {"promo pictures 99999", 2, "test.scn:1: promo pictures takes a number of tiles"},
        {"kit page Menu 21", 2, "test.scn:1: kit page takes a whole level number within 1..20"},
        {"kit page Lobby", 2, "test.scn:1: kit page takes a page name"},
        {"pref expect Coins abc", 2, "test.scn:1: pref expect takes a whole number, a quoted text or absent"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(run(c.script), c.exitCode) << c.script;
        // The message is searched for as a substring, so a case may give just the start of it,
        // such as "aim takes".
        EXPECT_NE(err.find(c.message), std::string::npos) << "stderr: " << err << "\nwanted: " << c.message;
    }
}

// The bad line comes third, after a line that would store SelectedLevel. The key is still missing
// afterwards, which shows that the whole script is checked before its first command runs.
TEST_F(RunnerTest, a_bad_line_stops_the_run_before_anything_happens) {
    for (const char* bad : {"bogus", "wait 1e9", "frames -3", "aim point 0 0 inf", "expect state Lost"}) {
        EXPECT_EQ(run(std::string("pref set SelectedLevel 9\nframes 1\n") + bad + "\n"), 2) << bad;
        EXPECT_NE(err.find("test.scn:3: "), std::string::npos) << err;
        EXPECT_FALSE(Settings::HasKey("SelectedLevel")) << bad;
    }
}

TEST_F(RunnerTest, the_device_clock_moves_at_most_a_century_from_today) {
    std::string script;
    // 87672 hours are 3653 days, the largest step that one line accepts, so going further takes
    // several lines.
    for (int i = 0; i < 10; ++i) script += "clock advance 87672\n";  // ten years a line
    // Ten steps reach 876720 hours, the limit itself, which is allowed. One step back to 789048
    // and one forward again land on the same limit, so the check is on the resulting offset and
    // not on the sum of the distances moved.
    EXPECT_EQ(run(script + "clock advance -87672\nclock advance 87672\n"), 0) << err;
    // The offset outlives the previous run, so a single further step now crosses the limit. It is
    // refused as a bad line, and the offset stays at 876720 hours.
    EXPECT_EQ(run("clock advance 87672\n"), 2);
    EXPECT_NE(err.find("test.scn:1: clock advance would move the clock more than a century from today"), std::string::npos) << err;
    EXPECT_EQ(DeviceClock::offset(), std::chrono::hours(876720));
    DeviceClock::setOffset(std::chrono::seconds(0));
}

TEST_F(RunnerTest, later_layers_can_add_commands) {
    int taps = 0;
    // A word of its own: the lambda dies with this test, and "tap" is the interface's.
    ScenarioRunner::registerCommand("knock", 1, 1, [&](ScenarioRunner&, const ScenarioRunner::Line& l) {
        ++taps;
        return l.args[0].text == "Btn_Play" ? ScenarioRunner::Outcome::ok()
                                             : ScenarioRunner::Outcome::failed("expected Btn_Play, got " + l.args[0].text);
    });
    EXPECT_EQ(run("knock Btn_Play\nknock Btn_Quit\n"), 1);
    EXPECT_EQ(taps, 2);
    EXPECT_NE(err.find("test.scn:2: expected Btn_Play, got Btn_Quit"), std::string::npos);
}

}  // namespace
