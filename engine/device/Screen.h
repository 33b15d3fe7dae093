#pragma once

namespace gw {

// The drawable size in pixels and the screen's settings. The window updates
// the size; headless runs keep the size they were given.
class Screen {
public:
    static int width() { return width_; }
    static int height() { return height_; }
    static float dpi() { return dpi_; }
    static bool fullScreen() { return fullScreen_; }
    static void fullScreen(bool on) { fullScreen_ = on; }
    // Never-sleep (-1) keeps a phone's display on during play; the desktop ignores it.
    static int sleepTimeout() { return sleepTimeout_; }
    static void sleepTimeout(int value) { sleepTimeout_ = value; }
    static constexpr int NeverSleep = -1;
    static constexpr int SystemSetting = -2;

    static void setSize(int w, int h, float dpi = 96.f) {
        width_ = w;
        height_ = h;
        dpi_ = dpi;
    }

private:
    static inline int width_ = 1280;
    static inline int height_ = 720;
    static inline float dpi_ = 96.f;
    static inline bool fullScreen_ = false;
    static inline int sleepTimeout_ = SystemSetting;
};

}  // namespace gw
