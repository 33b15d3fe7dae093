#pragma once

#include <string>
#include <vector>

#include "engine/core/Core.h"

// The reminders that bring a player back: at every start the earlier ones
// are cancelled and one is scheduled per text, a day apart, so only the
// latest start's reminders can fire.
class NotificationHandler : public gw::Behaviour {
    GW_COMPONENT(NotificationHandler, gw::Behaviour)
public:
    enum class NotificationType { Reminder };

    static inline gw::Ref<NotificationHandler> Instance;

    std::vector<std::string> Allnotificaiontexts;
    std::vector<int> AllTimervalueinhrs{24, 48, 72, 96, 120, 144, 168, 192, 216, 240, 264, 288, 312, 336};
    int Timervalueinhrs = 10;
    std::string content;
    int Notificationindexvalue = 0;

    void Awake() override;
    void OnDestroy() override;
    void SetNotifications(NotificationType);
};
