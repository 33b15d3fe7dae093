// gravewake: the game, and the scenario runner for end-to-end checks.
#include <CLI/CLI.hpp>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <optional>
#include <thread>

#include "app/scenario/ScenarioRunner.h"
#include "content/Content.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/storage/Settings.h"
#include "game/core/StaticVariables.h"

namespace {

struct Options {
    bool headless = false;
    std::string dataDir;
    std::optional<uint64_t> seed;
    std::string scene;
    std::optional<int> level;
    std::optional<int> character;
    std::string script;
    std::optional<int> frames;
    std::optional<double> fixedDt;
    std::string screenshot;
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    bool devKeys = false;
    std::string logLevel = "info";
};

std::filesystem::path defaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "gravewake";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "gravewake";
    return std::filesystem::current_path() / "gravewake-data";
}

int usageError(const std::string& message) {
    std::cerr << "gravewake: " << message << "\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    CLI::App cli{"Gravewake: a haunted zombie shooter"};
    cli.add_flag("--headless", o.headless, "Run without a window, sound device or GL");
    cli.add_option("--data-dir", o.dataDir, "Folder for saved progress (default $XDG_DATA_HOME/gravewake)");
    cli.add_option("--seed", o.seed, "Seed of the random generator");
    cli.add_option("--scene", o.scene, "Start in this scene instead of \"Startup\"");
    cli.add_option("--level", o.level, "Store this level as the selected one first")->check(CLI::Range(1, 20));
    cli.add_option("--char", o.character, "Store this character as the selected one first")->check(CLI::Range(1, 14));
    cli.add_option("--script", o.script, "Run a scenario file, then exit")->check(CLI::ExistingFile);
    cli.add_option("--frames", o.frames, "Run this many frames, then exit")->check(CLI::NonNegativeNumber);
    cli.add_option("--fixed-dt", o.fixedDt, "Frame time of headless runs in seconds (default 1/60)")
        ->check(CLI::Range(0.0001, 1.0 / 3.0));
    cli.add_option("--screenshot", o.screenshot, "Write a PNG after --frames N");
    cli.add_option("--width", o.width, "Window width")->check(CLI::Range(320, 16384));
    cli.add_option("--height", o.height, "Window height")->check(CLI::Range(240, 16384));
    cli.add_flag("--fullscreen", o.fullscreen, "Start in full screen");
    cli.add_flag("--dev-keys", o.devKeys, "Enable developer keys");
    cli.add_option("--log-level", o.logLevel, "trace, info, warning, error or off")
        ->check(CLI::IsMember({"trace", "info", "warning", "error", "off"}));
    try {
        cli.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        return cli.exit(e);
    } catch (const CLI::ParseError& e) {
        cli.exit(e);
        return 2;
    }

    gw::LogLevel level = gw::LogLevel::Info;
    gw::Log::parseLevel(o.logLevel, level);
    gw::Log::setConsoleLevel(level);

    if (!o.screenshot.empty()) return usageError("--screenshot is not available yet: this build has no renderer");

    gw::content::registerAll();
    const std::string startScene = o.scene.empty() ? gw::SceneManager::NameOfBuildIndex(0) : o.scene;
    if (!gw::SceneManager::IsRegistered(startScene)) return usageError("no scene named \"" + startScene + "\"");

    const std::filesystem::path dataDir = o.dataDir.empty() ? defaultDataDir() : std::filesystem::path(o.dataDir);
    gw::Settings::open(dataDir);
    if (o.level) StaticVariables::_iSelectedLevel(*o.level);
    if (o.character) StaticVariables::_iSelectedChar(*o.character);

    gw::Random::InitState(o.seed ? *o.seed : uint64_t(std::chrono::steady_clock::now().time_since_epoch().count()));

    if (!o.headless)
        gw::Log::warning("The game window is not available yet: running headless (Ctrl+C to quit)");

    gw::EngineConfig config;
    if (o.fixedDt) config.frameTime = *o.fixedDt;
    gw::Engine engine(config);
    gw::Input::setDevKeys(o.devKeys);
    engine.addSystem<gw::InputSystem>();
    gw::SceneManager::LoadScene(startScene);

    int exitCode = 0;
    if (!o.script.empty()) {
        engine.frame();  // the first scenario line sees the start scene in place
        gw::ScenarioRunner runner(engine);
        exitCode = runner.runFile(o.script);
    } else if (o.frames) {
        engine.runFrames(*o.frames);
    } else {
        // Without a window there is nothing to pace against but the clock.
        const auto frameTime = std::chrono::duration<double>(config.frameTime);
        auto next = std::chrono::steady_clock::now();
        while (!engine.quitRequested()) {
            engine.frame();
            next += std::chrono::duration_cast<std::chrono::steady_clock::duration>(frameTime);
            std::this_thread::sleep_until(next);
        }
    }
    engine.raiseApplicationQuit();
    gw::Settings::close();
    return exitCode;
}
