#pragma once

#include <string>
#include <string_view>

#include "engine/core/Core.h"

// The analytics event sink. Events are written to the engine log only; the
// first-install event reaches the analytics service through the ad facade.
class FirebaseController : public gw::Behaviour {
    GW_COMPONENT(FirebaseController, gw::Behaviour)
public:
    bool IsFirebaseInitialized = false;
    static inline gw::Ref<FirebaseController> Instance;

    void Awake() override;
    void LogFirebaseEvent(std::string_view eventName, std::string_view paramName, std::string_view paramValue);
    // An event with no parameter, sent when the scene has a controller.
    static void LogEvent(std::string_view eventName);
};
