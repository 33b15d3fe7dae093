#include "app/FirstFrameLog.h"

#include <time.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <utility>

#include "engine/core/Log.h"

namespace gw {

namespace {

// Read before main, for when /proc cannot say when the process began.
const auto loadedAt = std::chrono::steady_clock::now();

// The process's start in clock ticks after boot (field 22 of /proc/self/stat);
// the name before it may hold spaces, so fields count from its closing bracket.
bool startTicks(long long& ticks) {
    std::ifstream f("/proc/self/stat");
    const std::string stat((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    const size_t close = stat.rfind(')');
    if (close == std::string::npos) return false;
    std::istringstream rest(stat.substr(close + 1));
    std::string field;
    for (int i = 3; i <= 22; ++i)
        if (!(rest >> field)) return false;
    try {
        ticks = std::stoll(field);
    } catch (...) {
        return false;
    }
    return true;
}

}  // namespace

double FirstFrameLog::processAgeMilliseconds() {
    long long ticks = 0;
    const long hz = sysconf(_SC_CLK_TCK);
    timespec now{};
    if (hz > 0 && startTicks(ticks) && clock_gettime(CLOCK_BOOTTIME, &now) == 0) {
        const double nowMs = double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
        const double age = nowMs - double(ticks) * 1e3 / double(hz);
        if (age >= 0) return age;
    }
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - loadedAt).count();
}

void FirstFrameLog::render() {
    if (logged_) return;
    logged_ = true;
    Log::infof("First frame after {} ms", std::lround(processAgeMilliseconds()));
    if (then_) std::exchange(then_, {})();
}

}  // namespace gw
