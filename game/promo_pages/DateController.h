#pragma once

#include <string_view>

#include "engine/core/Core.h"
#include "engine/device/LocalTime.h"

// Keeps when the daily gift and offline earnings were last offered, as
// stamps in the settings, and says how long ago that was. Lives on the kit's
// persistent object; reached through `Instance`.
class DateController : public gw::Behaviour {
    GW_COMPONENT(DateController, gw::Behaviour)
public:
    using TimeSpan = gw::LocalTime::Ticks;

    static inline gw::Ref<DateController> Instance;

    gw::LocalTime currentDate_OfflineEarnings;
    gw::LocalTime currentDate_DailyGift;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    TimeSpan GetTimeSpanDifference_DailyGift();
    TimeSpan GetTimeSpanDifference_OfflineEarnings();
    void SetDailyGiftLastTime();
    void SetOfflineEarningLastTime();

    static double TotalHours(TimeSpan span);

private:
    static TimeSpan since(std::string_view key, gw::LocalTime& current);
};
