// libFuzzer target for the scenario reader: any text is read line by line,
// every line's command and arguments checked, and nothing runs. A refusal
// names the file and the line it stopped at, which is within the text.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "app/scenario/ScenarioRunner.h"
#include "engine/core/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (gw::Log::setConsoleLevel(gw::LogLevel::Off), true);
    (void)quiet;
    if (size > gw::ScenarioRunner::kMaxFileBytes) return 0;  // the file reader refuses these unread
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::string error = gw::ScenarioRunner::check(text, "fuzz.scn");
    if (error.empty()) return 0;
    // "fuzz.scn:LINE: what", with LINE from 1 to the number of lines.
    constexpr std::string_view prefix = "fuzz.scn:";
    if (!error.starts_with(prefix)) __builtin_trap();
    size_t at = prefix.size();
    size_t line = 0;
    while (at < error.size() && error[at] >= '0' && error[at] <= '9') line = line * 10 + size_t(error[at++] - '0');
    size_t lines = 1;
    for (char c : text) lines += c == '\n';
    if (line < 1 || line > lines || error.compare(at, 2, ": ") != 0 || error.size() == at + 2) __builtin_trap();
    return 0;
}
