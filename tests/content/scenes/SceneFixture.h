#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/Systems.h"
#include "app/scenario/ScenarioRunner.h"
#include "content/AdTable.h"
#include "content/Content.h"
#include "content/ServicesTable.h"
#include "engine/core/Core.h"
#include "engine/device/Device.h"
#include "engine/device/DeviceClock.h"
#include "engine/device/Screen.h"
#include "engine/input/Input.h"
#include "engine/storage/Settings.h"
#include "game/core/StaticVariables.h"
#include "tests/support/RawDatabase.h"

namespace gw::test {

// Level 1 cleared: two waves, the second 3.5 s after the first dies.
inline constexpr const char* kWinLevelOne = R"(
load "Haunted School"
wait 6.5
cheat kill-zombies head
wait 8
cheat kill-zombies head
expect state LC
)";

// The real scenes as the game builds them: every engine system, headless, on
// a 1280 × 720 screen with no finger or key left over from another test. The
// player is outside the EEA, so no consent form covers the pages; the form's
// own tests ask as in the EEA.
struct SceneFixture : testing::Test {
    Engine engine;
    void SetUp() override {
        Screen::setSize(1280, 720);
        Input::reset();
        ServicesConfig services = content::ServicesTable::get().config;
        services.debugGeography = "not_EEA";
        installSystems(engine, true, {}, services, content::AdTable::get().network());
        content::registerAll();
    }
    void TearDown() override {
        Input::reset();
        Screen::setSize(1280, 720);
        Time::timeScale(1);
        Device::setKind(DeviceKind::Desktop);
        StaticVariables::_bShowLS = false;  // a NEXT tapped in one test must not open the next one's menu
        DeviceClock::setOffset({});
    }
    // Runs scenario lines against the live game, as a player's taps and the
    // cheats go through; a failed expectation fails the test.
    void play(const std::string& lines) {
        ScenarioRunner runner(engine);
        ASSERT_EQ(runner.run(lines, testing::UnitTest::GetInstance()->current_test_info()->name()), 0) << lines;
    }
    // The settings store on a fresh file in the test's folder, opened again so that a
    // faulty disk made before this call stands under it.
    static std::filesystem::path freshSettingsFile() {
        const std::filesystem::path db = Settings::databasePath();
        Settings::close();
        for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(db.string() + suffix);
        Settings::open(db.parent_path());
        return db;
    }
    // What one event changed in the file: all of its keys or none of them. Returns
    // whether it was saved.
    static bool savedWholeOrNotAtAll(const std::filesystem::path& db, const std::vector<std::string>& keys,
                                     const std::vector<std::string>& before) {
        const std::vector<std::string> after = test::storedLiterals(db, keys);
        size_t changed = 0;
        for (size_t i = 0; i < keys.size(); ++i) changed += after[i] != before[i];
        EXPECT_TRUE(changed == 0 || changed == keys.size()) << "saved in part: " << testing::PrintToString(after);
        return changed == keys.size();
    }
    // A scene playing `level`, on its first frame.
    void load(const char* scene, int level) {
        StaticVariables::_iSelectedLevel(level);
        SceneManager::LoadScene(scene);
        engine.frame();
    }
};

}  // namespace gw::test
