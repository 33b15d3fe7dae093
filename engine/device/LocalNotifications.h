#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Color.h"

namespace gw {

// One reminder as a phone's notification service takes it.
struct LocalNotification {
    int id = 0;
    std::chrono::seconds delay{0};
    std::string title;
    std::string message;
    std::string ticker;
    bool sound = true;
    bool vibrate = true;
    bool lights = true;
    std::string smallIcon;
    Color smallIconColor = Color::white();
    std::string largeIcon;
    // When it is due, in seconds since 1970 on the device clock; set when scheduled.
    int64_t dueAt = 0;
};

// The device's local notifications. A phone build hands them to the system;
// the desktop keeps the schedule in DATA/notifications.json, so it can be
// listed (and survives the run as the system's schedule would). Without a
// data folder the schedule lives in memory for the run.
class LocalNotifications {
public:
    static void CancelAllNotifications();
    static void SendNotification(LocalNotification notification);
    // The schedule as kept, in the order it was made.
    static std::vector<LocalNotification> scheduled();
    static std::filesystem::path schedulePath();  // empty without a data folder

private:
    static void keep(const std::vector<LocalNotification>& all);
    static inline std::vector<LocalNotification> memory_;
};

}  // namespace gw
