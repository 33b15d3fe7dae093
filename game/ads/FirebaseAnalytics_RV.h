#pragma once

#include <string>
#include <string_view>

#include "engine/core/Core.h"

// Names the level-start event by how the level was reached, and keeps the
// per-level completion and failure counters in the stored settings.
class FirebaseAnalytics_RV : public gw::Behaviour {
    GW_COMPONENT(FirebaseAnalytics_RV, gw::Behaviour)
public:
    static inline gw::Ref<FirebaseAnalytics_RV> _instance;
    // 1 while the pause page is open; survives the scene load of a retry or home.
    static inline int _iStartFrom = 0;

    static std::string _sLCCount();
    static void _sLCCount(std::string_view value);
    static std::string _sLFCount();
    static void _sLFCount(std::string_view value);

    void OnEnable() override;
    void OnDisable() override;

    void Call_IngameStartAnalytics(int level);
    void Call_LCAnalytics(int level);
    void Call_LFAnalytics(int level);

private:
    // Reads the counter at the level, sends the event for it and counts one more.
    void record(int level, bool completed);
};
