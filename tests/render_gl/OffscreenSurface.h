#pragma once

#include <memory>

#include "engine/device/Screen.h"
#include "engine/render/GLSurface.h"

namespace gw::test {

// A hidden window's GL context with the screen set to its size; null where
// no display can be opened, and the suite then skips.
inline std::shared_ptr<GLSurface> openOffscreen(int width, int height, bool gles = false) {
    WindowConfig cfg;
    cfg.gles = gles;
    cfg.width = width;
    cfg.height = height;
    cfg.hidden = true;
    cfg.vsync = false;
    auto surface = GLSurface::open(cfg);
    if (surface) Screen::setSize(width, height);
    return surface;
}

}  // namespace gw::test
