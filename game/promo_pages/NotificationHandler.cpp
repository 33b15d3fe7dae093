#include "game/promo_pages/NotificationHandler.h"

#include <limits>
#include <random>

#include "engine/device/LocalNotifications.h"
#include "engine/storage/Settings.h"
#include "game/promo/AdManager.h"

void NotificationHandler::Awake() {
    Instance = this;
    SetNotifications(NotificationType::Reminder);
}

void NotificationHandler::OnDestroy() {
    if (Instance.get() == this) Instance = {};
}

namespace {

// Reminder ids come from a source of their own: drawn from the game's seeded
// generator they would shift every seeded run's spawns and shots.
int reminderId() {
    static std::mt19937 ids{std::random_device{}()};
    return std::uniform_int_distribution<int>(0, std::numeric_limits<int32_t>::max() - 1)(ids);
}

}  // namespace

void NotificationHandler::SetNotifications(NotificationType) {
    if (gw::Settings::GetInt("Stopnotification", 0) == 1) gw::Settings::SetInt("Notificationtimerindex", 0);
    gw::LocalNotifications::CancelAllNotifications();
    const AdManager* kit = AdManager::instance.get();
    const std::string title = kit ? kit->Setup.ProductName : std::string();
    const int first = gw::Settings::GetInt("Notificationtimerindex", 0);
    for (size_t entry = 0; entry < Allnotificaiontexts.size(); ++entry) {
        // Entry by entry from the stored start, so the reminders come a day apart, each with its own text.
        Notificationindexvalue = first + int(entry);
        if (Notificationindexvalue < 0 || size_t(Notificationindexvalue) >= Allnotificaiontexts.size() ||
            size_t(Notificationindexvalue) >= AllTimervalueinhrs.size())
            continue;
        content = Allnotificaiontexts[size_t(Notificationindexvalue)];
        Timervalueinhrs = AllTimervalueinhrs[size_t(Notificationindexvalue)];
        gw::LocalNotification n;
        n.id = reminderId();
        n.delay = std::chrono::hours(Timervalueinhrs);
        n.title = title;
        n.message = " " + content;
        n.ticker = "Ticker";
        n.sound = n.vibrate = n.lights = true;
        n.smallIcon = "bell";
        n.smallIconColor = gw::Color(0, 0.5f, 0, 1);
        n.largeIcon = "app_icon";
        gw::LocalNotifications::SendNotification(std::move(n));
    }
}
