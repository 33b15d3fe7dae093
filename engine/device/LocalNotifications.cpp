/*
 * Keeps the reminder schedule as a JSON array beside the settings database, or in memory when
 * there is no database path. Adding a reminder is a read, change and write: the due time is
 * stamped, the schedule is read back, the new entry goes on the end and the whole list is written
 * again. Cancelling writes an empty list through the same function.
 */
#include "engine/device/LocalNotifications.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/device/DeviceClock.h"
#include "engine/storage/Settings.h"

namespace gw {
namespace {

constexpr const char* kScheduleFile = "notifications.json";

// fromJson demands every key written here, so the two must change together; a key renamed on one
// side alone makes stored entries read as damaged.
nlohmann::json toJson(const LocalNotification& n) {
    const Color& c = n.smallIconColor;
    return {{"id", n.id},           {"delay_seconds", n.delay.count()}, {"due_at", n.dueAt},     {"title", n.title},
            {"message", n.message}, {"ticker", n.ticker},               {"sound", n.sound},      {"vibrate", n.vibrate},
            {"lights", n.lights},   {"small_icon", n.smallIcon},        {"small_icon_color", {c.r, c.g, c.b, c.a}},
            {"large_icon", n.largeIcon}};
}

// A damaged entry is dropped on its own; the rest of the schedule stands.
bool fromJson(const nlohmann::json& j, LocalNotification& n) {
    // at() and get() throw on a missing key or a wrong type, so one catch covers all the fields. n
    // may be half filled by then, so it is only usable when this returns true.
    try {
        n.id = j.at("id").get<int>();
        n.delay = std::chrono::seconds(j.at("delay_seconds").get<int64_t>());
        n.dueAt = j.at("due_at").get<int64_t>();
        n.title = j.at("title").get<std::string>();
        n.message = j.at("message").get<std::string>();
        n.ticker = j.at("ticker").get<std::string>();
        n.sound = j.at("sound").get<bool>();
        n.vibrate = j.at("vibrate").get<bool>();
        n.lights = j.at("lights").get<bool>();
        n.smallIcon = j.at("small_icon").get<std::string>();
        const auto& c = j.at("small_icon_color");
        n.smallIconColor = Color(c.at(0).get<float>(), c.at(1).get<float>(), c.at(2).get<float>(), c.at(3).get<float>());
        n.largeIcon = j.at("large_icon").get<std::string>();
        return true;
    } catch (const nlohmann::json::exception&) {
        return false;
    }
}

}  // namespace

std::filesystem::path LocalNotifications::schedulePath() {
    const std::filesystem::path db = Settings::databasePath();
    // With a database at DATA/x.db this gives DATA/notifications.json; an empty path is passed on
    // as the sign to use memory.
    return db.empty() ? db : db.parent_path() / kScheduleFile;
}

std::vector<LocalNotification> LocalNotifications::scheduled() {
    const std::filesystem::path path = schedulePath();
    if (path.empty()) return memory_;
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return {};
    std::ifstream in(path, std::ios::binary);
    // With exceptions switched off, a parse failure, an empty file included, comes back as a
    // discarded value for the check below.
    const nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
    if (doc.is_discarded() || !doc.is_array()) {
        Log::errorf("Notification schedule {} is damaged; it counts as empty until the next start rewrites it", path.string());
        return {};
    }
    std::vector<LocalNotification> out;
    for (size_t i = 0; i < doc.size(); ++i) {
        LocalNotification n;
        if (fromJson(doc[i], n)) out.push_back(std::move(n));
        else Log::warningf("Notification schedule {}: entry {} is damaged; skipped", path.string(), i + 1);
    }
    return out;
}

void LocalNotifications::keep(const std::vector<LocalNotification>& all) {
    memory_ = all;
    const std::filesystem::path path = schedulePath();
    if (path.empty()) return;
    nlohmann::json doc = nlohmann::json::array();
    for (const LocalNotification& n : all) doc.push_back(toJson(n));
    // Written aside and moved over, so a crash mid-write leaves the old schedule whole.
    std::filesystem::path temp = path;
    temp += ".tmp";
    {
        // The inner scope closes the stream before the rename, and the flush brings out write
        // errors while the old schedule is still in place.
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << doc.dump(2) << '\n';
        if (!out.flush()) {
            Log::errorf("Notification schedule could not be written to {}", temp.string());
            return;
        }
    }
    std::error_code ec;
    std::filesystem::rename(temp, path, ec);
    if (ec) Log::errorf("Notification schedule could not replace {}: {}", path.string(), ec.message());
}

void LocalNotifications::CancelAllNotifications() {
    Log::info("Local notifications: all cancelled");
    keep({});
}

void LocalNotifications::SendNotification(LocalNotification notification) {
    const auto due = DeviceClock::now() + notification.delay;
    // Fractions of a second are dropped. The delay counts from DeviceClock, so an offset set there
    // moves the due time too.
    notification.dueAt = std::chrono::duration_cast<std::chrono::seconds>(due.time_since_epoch()).count();
    // Whole hours only: a delay of 5400 s is logged as 1 h.
    Log::infof("Local notification {} scheduled in {} h: {}", notification.id, notification.delay.count() / 3600, notification.message);
    // An entry with the same id is not replaced; both stay in the list.
    std::vector<LocalNotification> all = scheduled();
    all.push_back(std::move(notification));
    keep(all);
}

}  // namespace gw
