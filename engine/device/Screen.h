#pragma once

namespace gw {

// The drawable size in pixels and the screen's settings. The window updates
// the size; headless runs keep the size they were given.
//
// A game made for landscape sets a minimum aspect: a drawable narrower than
// that (a portrait window) keeps the game in a band as wide as the drawable,
// centred, with bars above and below. `width()` and `height()` are the band:
// layout, cameras and touches all work in it, and only the window and the
// renderer know where it sits in the drawable.
class Screen {
public:
    struct Area {
        int x = 0, y = 0;  // lower-left corner in the drawable
        int width = 0, height = 0;
    };

    static int width() { return area_.width; }
    static int height() { return area_.height; }
    static float dpi() { return dpi_; }
    static bool fullScreen() { return fullScreen_; }
    static void fullScreen(bool on) { fullScreen_ = on; }
    // Never-sleep (-1) keeps the display on during play; on the desktop the
    // window holds the screensaver off meanwhile.
    static int sleepTimeout() { return sleepTimeout_; }
    static void sleepTimeout(int value) { sleepTimeout_ = value; }
    static constexpr int NeverSleep = -1;
    static constexpr int SystemSetting = -2;

    static Area area() { return area_; }

    // Width over height; 0 (the default) uses the whole drawable at any shape.
    static float minimumAspect() { return minimumAspect_; }
    static void minimumAspect(float aspect) {
        minimumAspect_ = aspect > 0 ? aspect : 0;
        area_ = areaFor(drawableWidth_, drawableHeight_, minimumAspect_);
    }

    static void setSize(int w, int h, float dpi = 96.f) {
        drawableWidth_ = w;
        drawableHeight_ = h;
        dpi_ = dpi;
        area_ = areaFor(w, h, minimumAspect_);
    }

    // The game's band in a drawable of w × h.
    static Area areaFor(int w, int h, float minimumAspect) {
        if (minimumAspect <= 0 || w <= 0 || h <= 0 || float(w) >= float(h) * minimumAspect) return {0, 0, w, h};
        int band = int(float(w) / minimumAspect + 0.5f);
        if (band < 1) band = 1;
        return {0, (h - band) / 2, w, band};
    }

private:
    static inline int drawableWidth_ = 1280;
    static inline int drawableHeight_ = 720;
    static inline Area area_{0, 0, 1280, 720};
    static inline float minimumAspect_ = 0;
    static inline float dpi_ = 96.f;
    static inline bool fullScreen_ = false;
    static inline int sleepTimeout_ = SystemSetting;
};

}  // namespace gw
