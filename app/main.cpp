// gravewake: the game, and the scenario runner for end-to-end checks.
#include <CLI/CLI.hpp>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <optional>
#include <thread>

#include <fmt/format.h>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "app/FirstFrameLog.h"
#include "app/Systems.h"
#include "app/scenario/ScenarioRunner.h"
#include "content/Content.h"
#include "content/ContentCache.h"
#include "content/LevelTable.h"
#include "content/AdTable.h"
#include "content/PromoTable.h"
#include "content/ServicesTable.h"
#include "content/sound/SoundLibrary.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/device/Device.h"
#include "engine/device/Screen.h"
#include "engine/device/UrlOpener.h"
#include "engine/input/Input.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Window.h"
#include "engine/storage/Settings.h"
#include "game/core/StaticVariables.h"
#include "game/menus/QualitySettings.h"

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
    float renderScale = 1;
    bool devKeys = false;
    std::string logLevel = "info";
    std::string promoHost;
    std::string promoCa;
    std::string device = "desktop";
    std::string consentGeography;
    bool gles = false;
};

std::filesystem::path defaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "gravewake";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "gravewake";
    return std::filesystem::current_path() / "gravewake-data";
}

// A number option: finite and within lo..hi (nan would slip past a plain range check).
CLI::Validator finiteWithin(double lo, double hi) {
    return CLI::Validator(
        [lo, hi](std::string& text) -> std::string {
            double v = 0;
            const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
            if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(v))
                return "must be a finite number, not \"" + text + "\"";
            if (v < lo || v > hi) return fmt::format("is {}, outside {:g}..{:g}", text, lo, hi);
            return {};
        },
        fmt::format("FLOAT in {:g}..{:g}", lo, hi));
}

// A whole number of 0 or more that fits 64 bits (no sign: "-1" would wrap).
const CLI::Validator kUnsigned(
    [](std::string& text) -> std::string {
        uint64_t v = 0;
        const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
        if (ec != std::errc() || end != text.data() + text.size()) return "must be a whole number from 0 to 18446744073709551615, not \"" + text + "\"";
        return {};
    },
    "UINT");

// A file read whole (a device or FIFO would be read forever).
const CLI::Validator kRegularFile(
    [](std::string& path) -> std::string {
        std::error_code ec;
        return std::filesystem::is_regular_file(path, ec) ? "" : "must be a regular file, not \"" + path + "\"";
    },
    "FILE");

const CLI::Validator kNotEmpty([](std::string& text) -> std::string { return text.empty() ? "must not be empty" : ""; }, "");

// The data folder given must be a folder, or one that can be made.
std::string checkDataDir(const std::filesystem::path& dir) {
    std::error_code ec;
    const auto status = std::filesystem::status(dir, ec);
    if (std::filesystem::exists(status)) {
        if (!std::filesystem::is_directory(status)) return "--data-dir " + dir.string() + " is not a folder";
        return {};
    }
    std::filesystem::create_directories(dir, ec);
    if (ec) return "--data-dir " + dir.string() + " cannot be created: " + ec.message();
    return {};
}

int usageError(const std::string& message) {
    std::cerr << "gravewake: " << message << "\n";
    return 2;
}

// Holds frames to the display's rate where swaps do not wait for it (no
// vsync, or a virtual display), and to the frame time headless.
class FramePacer {
public:
    explicit FramePacer(double seconds) { step(seconds); }
    void step(double seconds) {
        step_ = std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(seconds));
    }
    void wait() {
        next_ += step_;
        const auto now = std::chrono::steady_clock::now();
        if (next_ < now) next_ = now;  // after a stall, start afresh rather than race to catch up
        std::this_thread::sleep_until(next_);
    }

private:
    std::chrono::steady_clock::duration step_;
    std::chrono::steady_clock::time_point next_ = std::chrono::steady_clock::now();
};

}  // namespace

int main(int argc, char** argv) {
#if defined(__GLIBC__)
    // Big buffers (textures, sounds being made, render targets) come from the
    // system and go back to it when freed. glibc would otherwise raise its
    // threshold after the first such free and serve later ones from the heap,
    // where freed pages stay resident behind whatever was allocated after them.
    mallopt(M_MMAP_THRESHOLD, 1 << 20);
#endif
    Options o;
    CLI::App cli{"Gravewake: a haunted zombie shooter"};
    cli.add_flag("--headless", o.headless, "Run without a window, sound device or GL");
    cli.add_option("--data-dir", o.dataDir, "Folder for saved progress (default $XDG_DATA_HOME/gravewake)")->check(kNotEmpty);
    cli.add_option("--seed", o.seed, "Seed of the random generator")->check(kUnsigned);
    cli.add_option("--scene", o.scene, "Start in this scene instead of \"Startup\"")->check(kNotEmpty);
    cli.add_option("--level", o.level, "Store this level as the selected one first")->check(CLI::Range(1, 20));
    cli.add_option("--char", o.character, "Store this character as the selected one first")->check(CLI::Range(1, 14));
    CLI::Option* script = cli.add_option("--script", o.script, "Run a scenario file (at most 1 MiB), then exit")->check(kNotEmpty);
    // A scenario runs its own frames; a frame count beside it would be ignored, so the pair is refused.
    cli.add_option("--frames", o.frames, "Run this many frames, then exit (not with --script)")
        ->check(CLI::Range(0, INT_MAX))
        ->excludes(script);
    cli.add_option("--fixed-dt", o.fixedDt, "Frame time of headless runs in seconds (default 1/60)")
        ->check(finiteWithin(0.0001, 1.0 / 3.0));
    cli.add_option("--screenshot", o.screenshot, "Write a PNG of the screen after --frames N (60 when not given)")->check(kNotEmpty);
    cli.add_option("--width", o.width, "Window width")->check(CLI::Range(320, 16384));
    cli.add_option("--height", o.height, "Window height")->check(CLI::Range(240, 16384));
    cli.add_flag("--fullscreen", o.fullscreen, "Start in full screen");
    cli.add_flag("--gles", o.gles, "Draw on an OpenGL ES 3.0 context, as a phone does (desktop GL when none is offered)");
    cli.add_option("--render-scale", o.renderScale, "Draw the 3D view at this fraction of the window's size (0.25-1)")
        ->check(finiteWithin(0.25, 1.0));
    cli.add_flag("--dev-keys", o.devKeys, "Enable developer keys");
    cli.add_option("--log-level", o.logLevel, "trace, info, warning, error or off")
        ->check(CLI::IsMember({"trace", "info", "warning", "error", "off"}));
    cli.add_option("--promo-host", o.promoHost, "Fetch the promotion documents from this https address instead")->check(kNotEmpty);
    cli.add_option("--promo-ca", o.promoCa, "Trust this CA certificate file for the promotion downloads and the remote configuration")
        ->check(kRegularFile);
    cli.add_option("--device", o.device, "Act as a phone, tablet or desktop (default desktop)");
    cli.add_option("--consent-geography", o.consentGeography,
                   "Ask for consent as in the EEA or as outside it (not_EEA: no form), over services.toml")
        ->check(CLI::IsMember({"EEA", "not_EEA"}));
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

    if (o.headless && !o.screenshot.empty()) return usageError("--screenshot needs a window; it cannot be used with --headless");
    // Read before anything starts, so a bad scenario file costs no start-up.
    std::string scriptText;
    if (std::string error; !o.script.empty() && !gw::ScenarioRunner::readFile(o.script, scriptText, error)) return usageError(error);
    if (!o.dataDir.empty())
        if (const std::string error = checkDataDir(o.dataDir); !error.empty()) return usageError(error);
    if (!o.screenshot.empty() && !o.frames && o.script.empty()) o.frames = 60;

    if (!o.promoHost.empty() && !o.promoHost.starts_with("https://"))
        return usageError("--promo-host must be an https address");
    if (!o.promoHost.empty()) gw::content::PromoTable::overrideHosts(o.promoHost);
    if (!o.promoCa.empty()) {
        gw::content::PromoTable::trustCertificate(o.promoCa);
        gw::content::ServicesTable::trustCertificate(o.promoCa);
    }
    const auto device = gw::Device::parseKind(o.device);
    if (!device) return usageError("--device must be phone, tablet or desktop, not \"" + o.device + "\"");
    gw::Device::setKind(*device);

    // Broken designer tables stop the start with their faults, file and line.
    std::vector<std::string> faults;
    const bool levelsOk = gw::content::LevelTable::loadShared(faults);
    const bool promoOk = gw::content::PromoTable::loadShared(faults);  // read too, so every fault shows at once
    const bool servicesOk = gw::content::ServicesTable::loadShared(faults);
    const bool adsOk = gw::content::AdTable::loadShared(faults);
    if (!levelsOk || !promoOk || !servicesOk || !adsOk) {
        for (const auto& f : faults) std::cerr << f << "\n";
        return usageError("the data tables have faults (see above)");
    }
    if (!o.consentGeography.empty()) gw::content::ServicesTable::consentGeography(o.consentGeography);
    // Materials, meshes and sprites the scenes share, let go when the run ends.
    gw::content::ContentCache contentCache;
    gw::content::registerAll();
    // The music takes longest to make; it renders while the first scenes show.
    std::jthread warmSounds;
    const std::string startScene = o.scene.empty() ? gw::SceneManager::NameOfBuildIndex(0) : o.scene;
    if (!gw::SceneManager::IsRegistered(startScene)) return usageError("no scene named \"" + startScene + "\"");

    const std::filesystem::path dataDir = o.dataDir.empty() ? defaultDataDir() : std::filesystem::path(o.dataDir);
    gw::Settings::open(dataDir);
    if (o.level) StaticVariables::_iSelectedLevel(*o.level);
    if (o.character) StaticVariables::_iSelectedChar(*o.character);

    gw::Random::InitState(o.seed ? *o.seed : uint64_t(std::chrono::steady_clock::now().time_since_epoch().count()));

    // A scenario may expect what the start logs (the graphics context, say).
    if (!o.script.empty()) gw::Log::setCapture(true);
    gw::EngineConfig config;
    if (o.fixedDt) config.frameTime = *o.fixedDt;
    // A window shows real time passing; headless runs step a fixed time.
    config.realClock = !o.headless && !o.fixedDt;
    gw::Engine engine(config);
    gw::Input::setDevKeys(o.devKeys);
    gw::WindowConfig window;
    window.width = o.width;
    window.height = o.height;
    window.fullscreen = o.fullscreen;
    window.gles = o.gles;
    // Headless runs lay out for the size asked, as a window of that size would.
    if (o.headless) gw::Screen::setSize(o.width, o.height);
    const gw::InstalledSystems systems = gw::installSystems(engine, o.headless, window, gw::content::ServicesTable::get().config,
                                                            gw::content::AdTable::get().network());
    // Once the first frame is up, so that making them does not hold up the window.
    // Headless runs step fixed frames to play the same every time, so they make
    // them before the first frame: a level's loading frames would otherwise
    // follow the worker's pace, and the game after them.
    if (systems.firstFrame) systems.firstFrame->then([&warmSounds] { warmSounds = gw::content::SoundLibrary::prewarm(); });
    else gw::content::SoundLibrary::prewarm().join();
    // --render-scale fixes the scale; otherwise the player's quality setting runs it.
    if (systems.renderer && cli.count("--render-scale")) systems.renderer->renderScale(o.renderScale);
    else QualitySettings::Apply();
    // The promotion kit starts with "Startup" on every run; a scene asked for
    // by name loads straight after it, in the same frame, and the kit leaves it be.
    const std::string kitScene = gw::SceneManager::NameOfBuildIndex(0);
    gw::SceneManager::LoadScene(kitScene);
    if (startScene != kitScene) gw::SceneManager::LoadScene(startScene);
    // Only a player's own session opens a browser; runs that check things record the address.
    gw::UrlOpener::openForReal(systems.window && o.script.empty() && !o.frames);

    int exitCode = 0;
    if (!o.script.empty()) {
        engine.frame();  // the first scenario line sees the start scene in place
        gw::ScenarioRunner runner(engine);
        exitCode = runner.run(scriptText, o.script);
    } else if (o.frames) {
        // Tests and screenshots want their frames at once, not at display rate.
        engine.runFrames(*o.frames);
    } else {
        const bool vsync = systems.window && systems.window->vsync();
        FramePacer pacer(config.frameTime);
        while (!engine.quitRequested()) {
            engine.frame();
            // The player's frame cap (30 saves the battery) holds even where swaps wait for the display.
            const int cap = systems.renderer ? systems.renderer->governor().frameCap() : 60;
            pacer.step(std::max(config.frameTime, 1.0 / cap));
            if (!vsync || cap < 60) pacer.wait();
        }
    }
    if (!o.screenshot.empty()) {
        if (!systems.renderer) {
            std::cerr << "gravewake: no window to take the screenshot from\n";
            exitCode = exitCode ? exitCode : 1;
        } else if (!systems.renderer->saveScreenshot(o.screenshot)) {
            exitCode = exitCode ? exitCode : 1;
        }
    }
    engine.raiseApplicationQuit();
    gw::Settings::close();
    return exitCode;
}
