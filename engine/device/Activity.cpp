/*
 * Counts or flags what was asked of the activity, then passes the request on: to the window's
 * hook, or to the engine as a quit.
 */
#include "engine/device/Activity.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace gw {

void Activity::moveTaskToBack(bool nonRoot) {
    Log::infof("Activity moveTaskToBack({})", nonRoot);
    ++movedToBack_;
    if (toBack_) toBack_();
}

void Activity::finish() {
    Log::info("Activity finish: the game closes");
    finished_ = true;
    if (Engine::exists()) Engine::current().requestQuit();
}

void Activity::reset() {
    movedToBack_ = 0;
    finished_ = false;
}

}  // namespace gw
