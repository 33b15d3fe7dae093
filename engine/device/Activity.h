#pragma once

#include <functional>

namespace gw {

// The game's activity on the device: "moveTaskToBack" and "finish" as a
// phone has them. On the desktop going to the background minimises the
// window (which installs how), and finishing ends the frame loop, so the
// game closes as it does when its window is closed: every component hears
// of the quit and the settings are closed written.
class Activity {
public:
    static void moveTaskToBack(bool nonRoot);
    static void finish();

    // The window sets how it goes to the background; headless there is none.
    static void onMoveTaskToBack(std::function<void()> hook) { toBack_ = std::move(hook); }
    // What was asked of the activity this run.
    static int movedToBackCount() { return movedToBack_; }
    static bool finished() { return finished_; }
    static void reset();

private:
    static inline std::function<void()> toBack_;
    static inline int movedToBack_ = 0;
    static inline bool finished_ = false;
};

}  // namespace gw
