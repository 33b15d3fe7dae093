#pragma once

#include <fmt/format.h>

#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace gw {

enum class LogLevel { Trace = 0, Info = 1, Warning = 2, Error = 3, Off = 4 };

// The engine log. The game's diagnostic texts go here verbatim; a capture
// sink lets tests and scenarios read back what was written.
class Log {
public:
    static void write(LogLevel level, std::string_view text);

    static void trace(std::string_view text) { write(LogLevel::Trace, text); }
    static void info(std::string_view text) { write(LogLevel::Info, text); }
    static void warning(std::string_view text) { write(LogLevel::Warning, text); }
    static void error(std::string_view text) { write(LogLevel::Error, text); }

    template <class... A>
    static void tracef(fmt::format_string<A...> f, A&&... a) { write(LogLevel::Trace, fmt::format(f, std::forward<A>(a)...)); }
    template <class... A>
    static void infof(fmt::format_string<A...> f, A&&... a) { write(LogLevel::Info, fmt::format(f, std::forward<A>(a)...)); }
    template <class... A>
    static void warningf(fmt::format_string<A...> f, A&&... a) { write(LogLevel::Warning, fmt::format(f, std::forward<A>(a)...)); }
    template <class... A>
    static void errorf(fmt::format_string<A...> f, A&&... a) { write(LogLevel::Error, fmt::format(f, std::forward<A>(a)...)); }

    // Lines below this level are not printed; capture records every level so
    // scenario expectations do not depend on the console's verbosity.
    static void setConsoleLevel(LogLevel level);
    static bool parseLevel(std::string_view name, LogLevel& out);

    struct Line {
        LogLevel level;
        std::string text;
    };
    static void setCapture(bool on);
    static std::vector<Line> captured();
    static void clearCaptured();
    static bool capturedContains(std::string_view needle);
};

}  // namespace gw
