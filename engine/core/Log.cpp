/*
 * Keeps the engine log's one shared state and sends each written line to two independent sinks: an
 * in-memory list that grows only while capture is on, and a coloured stderr logger filtered by the
 * console level. The public functions that touch this state take its mutex themselves, so callers
 * need no locking.
 */
#include "engine/core/Log.h"

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

namespace gw {
namespace {

struct LogState {
    // Download workers may log; everything else is on the main thread.
    std::mutex mutex;
    LogLevel console = LogLevel::Info;
    bool capture = false;
    std::vector<Log::Line> lines;
    std::shared_ptr<spdlog::logger> logger;
};

LogState& state() {
    static LogState s;
    return s;
}

// Creates the logger on first use, so the caller must already hold the mutex. The logger's own
// level stays at trace because write() does the filtering.
spdlog::logger& consoleLogger(LogState& s) {
    if (!s.logger) {
        s.logger = spdlog::stderr_color_mt("gravewake");
        s.logger->set_pattern("[%H:%M:%S.%e] [%^%l%$] %v");
        s.logger->set_level(spdlog::level::trace);
    }
    return *s.logger;
}

spdlog::level::level_enum toSpd(LogLevel l) {
    switch (l) {
        case LogLevel::Trace: return spdlog::level::trace;
        case LogLevel::Info: return spdlog::level::info;
        case LogLevel::Warning: return spdlog::level::warn;
        case LogLevel::Error: return spdlog::level::err;
        case LogLevel::Off: break;
    }
    return spdlog::level::off;
}

}  // namespace

void Log::write(LogLevel level, std::string_view text) {
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    if (s.capture) s.lines.push_back({level, std::string(text)});
    // With the console at Off (4) even Error (3) fails the comparison; a line written at Off would
    // pass it, hence the second test. Passing text as an argument keeps braces in it from being
    // read as format fields.
    if (level >= s.console && level != LogLevel::Off) consoleLogger(s).log(toSpd(level), "{}", text);
}

void Log::setConsoleLevel(LogLevel level) {
    std::lock_guard lock(state().mutex);
    state().console = level;
}

// Matches the whole name, case-sensitively; an unknown name leaves `out` untouched.
bool Log::parseLevel(std::string_view name, LogLevel& out) {
    static constexpr std::pair<std::string_view, LogLevel> names[] = {
        {"trace", LogLevel::Trace}, {"info", LogLevel::Info}, {"warning", LogLevel::Warning},
        {"error", LogLevel::Error}, {"off", LogLevel::Off}};
    for (auto [n, l] : names) {
        if (n == name) {
            out = l;
            return true;
        }
    }
    return false;
}

void Log::setCapture(bool on) {
    std::lock_guard lock(state().mutex);
    state().capture = on;
}

std::vector<Log::Line> Log::captured() {
    std::lock_guard lock(state().mutex);
    return state().lines;
}

void Log::clearCaptured() {
    std::lock_guard lock(state().mutex);
    state().lines.clear();
}

bool Log::capturedContains(std::string_view needle) {
    std::lock_guard lock(state().mutex);
    for (const auto& l : state().lines)
        if (l.text.find(needle) != std::string::npos) return true;
    return false;
}

}  // namespace gw
