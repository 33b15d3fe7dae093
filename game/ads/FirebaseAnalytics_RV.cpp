/*
 * Builds level event names from two stored strings that hold one digit per level, one string for
 * completions and one for failures. A level start only reads the failure digit, while record sends
 * the event for the current digit, then raises it and stores the string. A digit stops rising at
 * 2, which stands for two or more.
 */
#include "game/ads/FirebaseAnalytics_RV.h"

#include "engine/storage/Settings.h"
#include "game/ads/FirebaseController.h"

namespace {

constexpr const char* kCounterDefault = "0000000000000000000000000";
constexpr size_t kCounterLength = 25;

// A stored counter string shorter than its 25 places (a damaged settings
// file) is padded, never indexed past its end.
std::string counters(std::string_view key) {
    std::string s = gw::Settings::GetString(key, kCounterDefault);
    if (s.size() < kCounterLength) s.append(kCounterLength - s.size(), '0');
    return s;
}

char digitAt(const std::string& s, int level) {
    // Levels count from 1, so level 3 reads index 2. A level outside the string reads as '0' and
    // gets the plain start event.
    if (level < 1 || size_t(level) > s.size()) return '0';
    return s[size_t(level - 1)];
}

void send(const std::string& eventName) {
    FirebaseController::LogEvent(eventName);
}

}  // namespace

std::string FirebaseAnalytics_RV::_sLCCount() { return counters("LCCount"); }
void FirebaseAnalytics_RV::_sLCCount(std::string_view v) { gw::Settings::SetString("LCCount", v); }
std::string FirebaseAnalytics_RV::_sLFCount() { return counters("LFCount"); }
void FirebaseAnalytics_RV::_sLFCount(std::string_view v) { gw::Settings::SetString("LFCount", v); }

void FirebaseAnalytics_RV::OnEnable() {
    if (!_instance) _instance = this;
}

void FirebaseAnalytics_RV::OnDisable() { _instance = nullptr; }

void FirebaseAnalytics_RV::Call_IngameStartAnalytics(int level) {
    const std::string prefix = "Lvl_" + std::to_string(level);
    // A start from the pause page takes precedence over the failure history. The flag is only read
    // here, not reset.
    if (_iStartFrom == 1) {
        send(prefix + "_Start_From_Pause");
        return;
    }
    switch (digitAt(_sLFCount(), level)) {
        case '0': send(prefix + "_Start"); break;
        case '1': send(prefix + "_Start_From_LF"); break;
        default: send(prefix + "_Start_From_LFMultipleTimes"); break;
    }
}

void FirebaseAnalytics_RV::Call_LCAnalytics(int level) { record(level, true); }

void FirebaseAnalytics_RV::Call_LFAnalytics(int level) { record(level, false); }

void FirebaseAnalytics_RV::record(int level, bool completed) {
    // Without a controller nothing is counted either, so the digits do not run ahead of the
    // events.
    if (!FirebaseController::Instance) return;
    if (level < 1 || size_t(level) > kCounterLength) {
        gw::Log::warningf("Analytics: no counter for level {}", level);
        return;
    }
    std::string s = completed ? _sLCCount() : _sLFCount();
    const char d = digitAt(s, level);
    const std::string kind = completed ? "_LC" : "_LF";
    // Failing level 3 three times sends Lvl_3_LF, Lvl_3_LF_2ndTime and Lvl_3_LF_MultipleTimes, as
    // the digit read goes 0, 1, 2.
    const std::string suffix = d == '0' ? kind : d == '1' ? kind + "_2ndTime" : kind + "_MultipleTimes";
    send("Lvl_" + std::to_string(level) + suffix);
    // The index is in range thanks to the level check and the padding. A damaged character below
    // '0' restarts at '1'.
    if (d < '2') s[size_t(level - 1)] = d < '0' ? '1' : char(d + 1);
    if (completed) _sLCCount(s);
    else _sLFCount(s);
    gw::Log::info(s);
}
