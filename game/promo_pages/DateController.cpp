/*
 * Stores two time stamps in the settings and computes the time elapsed since each. Start writes
 * both on the first run, the Set methods renew one each, and the Get methods go through since(),
 * which also repairs a bad stamp. The difference uses local time.
 */
#include "game/promo_pages/DateController.h"

#include <optional>
#include <string>

#include "engine/storage/Settings.h"

namespace {

constexpr const char* kDailyGiftKey = "DailyGiftLastTime";
constexpr const char* kOfflineKey = "OfflineEarningsLastTime";

void store(const char* key) { gw::Settings::SetString(key, gw::LocalTime::Now().Stamp()); }

}  // namespace

void DateController::Awake() { Instance = this; }

void DateController::OnDestroy() {
    if (Instance.get() == this) Instance = {};
}

void DateController::Start() {
    // The offline key alone decides whether this is a first run; a missing gift stamp is dealt
    // with later by since().
    if (gw::Settings::HasKey(kOfflineKey)) {
        gw::Log::info("---------------- Timings already saved");
        return;
    }
    gw::Log::info("------------------- Saving timings for the first time");
    SetOfflineEarningLastTime();
    SetDailyGiftLastTime();
}

DateController::TimeSpan DateController::GetTimeSpanDifference_DailyGift() { return since(kDailyGiftKey, currentDate_DailyGift); }

DateController::TimeSpan DateController::GetTimeSpanDifference_OfflineEarnings() {
    return since(kOfflineKey, currentDate_OfflineEarnings);
}

void DateController::SetDailyGiftLastTime() { store(kDailyGiftKey); }
void DateController::SetOfflineEarningLastTime() { store(kOfflineKey); }

// Keeps the fraction: 90 minutes give 1.5 hours.
double DateController::TotalHours(TimeSpan span) { return std::chrono::duration<double, std::ratio<3600>>(span).count(); }

// Also leaves the current time in `current`, which is the caller's public date field.
DateController::TimeSpan DateController::since(std::string_view key, gw::LocalTime& current) {
    current = gw::LocalTime::Now();
    const std::string text = gw::Settings::GetString(key, "");
    std::optional<gw::LocalTime> last = gw::LocalTime::FromStamp(text);
    if (!last) {
        // Left as it is, a missing or unreadable stamp would read as "now"
        // at every visit and the page would never come again: its count
        // starts over from here instead.
        if (gw::Settings::HasKey(key))
            gw::Log::warningf("{} holds \"{}\", which is not a time stamp; counted as absent and stored afresh", key, text);
        else
            gw::Log::warningf("{} is missing; counted from now", key);
        // Stores the same reading that is used as `last`, so the span returned this time is
        // exactly zero and counting starts here.
        gw::Settings::SetString(key, current.Stamp());
        last = current;
    }
    const TimeSpan span = current - *last;
    const double seconds = std::chrono::duration<double>(span).count();
    gw::Log::tracef("{}: now {}, last {}; {:.0f} s, {:.1f} min, {:.2f} h", key, current.ToString(), last->ToString(), seconds,
                    seconds / 60, seconds / 3600);
    return span;
}
