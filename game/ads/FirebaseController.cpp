/*
 * Takes event names through the static LogEvent, which drops them when no controller is
 * registered, and writes them to the log.
 */
#include "game/ads/FirebaseController.h"

void FirebaseController::Awake() { Instance = this; }

void FirebaseController::LogFirebaseEvent(std::string_view eventName, std::string_view, std::string_view) {
    // The flag is only reported; the event is logged either way.
    gw::Log::trace(std::string("-------Firebase LogFirebaseEvent IsFirebaseInitialized=") +
                   (IsFirebaseInitialized ? "True" : "False"));
    gw::Log::info(std::string("Analytics event: ") + std::string(eventName));
}

void FirebaseController::LogEvent(std::string_view eventName) {
    if (FirebaseController* sink = Instance.get()) sink->LogFirebaseEvent(eventName, "", "");
}
